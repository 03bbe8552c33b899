/* Menu and accelerator commands of the Graph menu. The function and connection
   commands double as the codes of graphMethod and connectMethod and are stored
   in the registry as these numbers. Plain macros, so that the resource compiler
   reads the same definitions as the C++ code. */
#ifndef CURVELLO_MODEL_COMMANDIDS_H
#define CURVELLO_MODEL_COMMANDIDS_H

#define IDM_PAGE_SETUP 116
#define IDM_PRINT_GRAPH 117
#define IDM_GRID_LINES 118
#define IDM_CONNECTED_DOTS 119
#define IDM_NO_POINT_CONNECTION 120
#define IDM_UNCONNECTED_DOTS 121
#define IDM_POINT_SONAR 122
#define IDM_GRID_PROPERTIES 123
#define IDM_SINE 124
#define IDM_EXIT 125
#define IDM_COTANGENT 126
#define IDM_COSECANT 127
#define IDM_SECANT 128
#define IDM_TANGENT 129
#define IDM_COSINE 130
#define IDM_ABOUT 131
/* curvello.exe only: the picture to the clipboard and to a file. */
#define IDM_COPY_GRAPH 132
#define IDM_SAVE_GRAPH 133

#define IDM_FIRST_COMMAND IDM_PAGE_SETUP
#define IDM_LAST_COMMAND IDM_SAVE_GRAPH

#endif
