// Png.cpp
