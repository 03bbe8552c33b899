// GdiSurface.cpp
