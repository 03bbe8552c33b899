# The tests of a lean tree (CURVELLO_LEAN_TESTS, the 64-bit Windows tree): one
# row per behaviour, from the test programs the folders build, where the
# 32-bit tree runs every one. Each row is a name, a test program and the
# GoogleTest filter of what it runs. Besides these, the tree keeps its own
# rows: sine_instructions_test (SSE2 doubles, no x87, no C library sine),
# shell_far_range_test (the window against the renderer at far x ranges, where
# every bit of the sine shows), copy_graph_test (the clipboard's bitmap and
# metafile), save_graph_test (PNG and SVG files against the renderer's bytes)
# and the release tests.
set(lean_tests
  # The portable core, the sine's reference table bit for bit among it.
  model_tests               model_tests        "*"
  # The settings key through a real program's run and restart.
  lean_program_test         shell_program_test "ProgramTest.TangentAndPlacementSurviveARestart"
  # The colour chooser (CHOOSECOLOR is 72 bytes here) from the dialog to the graph.
  lean_dialog_test          dialog_tests       "ColorTest.AColourChosenWithOkShowsInTheSwatchThenInTheGraph"
  # The accessible object (a COM object of our own round the standard one)
  # read through oleacc from another process, before and after a change.
  lean_accessible_test      shell_accessible_test "AccessibleGraphTest.ClientObjectIsNamedAndDescribedAndFollowsChanges"
  # A page printed for real through the print dialog (PRINTDLG is 120 bytes
  # here) and the worker, against the renderer's picture of it.
  lean_print_test           print_tests        "PageTest.ThePageIsTheGraphOverThePrintableArea"
)
list(LENGTH lean_tests count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 3)
  math(EXPR p "${i} + 1")
  math(EXPR f "${i} + 2")
  list(GET lean_tests ${i} name)
  list(GET lean_tests ${p} program)
  list(GET lean_tests ${f} filter)
  add_test(NAME ${name} COMMAND ${program} --gtest_filter=${filter})
endforeach()
