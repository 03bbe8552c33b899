# The default graph as gnuplot draws it, to compare whole processes with
# curvello-render (README, "Speed"): sin(x) over the same ranges, with a grid
# at the same tick spacings, 1920 x 1080 pixels, PNG through cairo.
#   hyperfine 'gnuplot tools/bench/gnuplot-sine.gp' \
#             'curvello-render --size 1920x1080 -o /tmp/curvello-sine.png'
set terminal pngcairo size 1920,1080
set output '/tmp/gnuplot-sine.png'
set xrange [-2*pi:3*pi]
set yrange [-4:4]
set xtics pi/12
set ytics 1
set grid
unset key
set samples 1920
plot sin(x)
