// RasterSurface.cpp
