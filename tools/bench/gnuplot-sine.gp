# The default graph as gnuplot draws it, to compare whole processes with
# curvello-render (compare-gnuplot.sh): sin(x) over the same ranges, with a
# grid at the same tick spacings. The terminal, its size, the output and the
# samples may be given on the command line, e.g.
#   gnuplot -e "term='svg'; size='640,480'; output='/tmp/sine.svg'; samples=640" tools/bench/gnuplot-sine.gp
# (pdfcairo and epscairo take their size in inches: size='20in,11.25in').
if (!exists("term")) term = 'pngcairo'
if (!exists("size")) size = '1920,1080'
if (!exists("output")) output = '/tmp/gnuplot-sine.png'
if (!exists("samples")) samples = 1920
set terminal @term size @size
set output output
set xrange [-2*pi:3*pi]
set yrange [-4:4]
set xtics pi/12
set ytics 1
set grid
unset key
set samples samples
plot sin(x)
