# The resource compiler takes none of the C++ warning options: this folder's
# compile options are kept for C and C++ sources only.
function(curvello_keep_compile_options_from_resources)
  get_directory_property(compileOptions COMPILE_OPTIONS)
  set(languageOptions)
  foreach(option IN LISTS compileOptions)
    list(APPEND languageOptions "$<$<COMPILE_LANGUAGE:C,CXX>:${option}>")
  endforeach()
  set_directory_properties(PROPERTIES COMPILE_OPTIONS "${languageOptions}")
endfunction()
