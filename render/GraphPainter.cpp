// GraphPainter.cpp
