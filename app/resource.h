/* Identifiers shared by the resource script and the program. */
#ifndef CURVELLO_SHELL_RESOURCE_H
#define CURVELLO_SHELL_RESOURCE_H

#include "model/CommandIds.h"

/* Grid Properties dialog: the value box of ValueIndex i is ID_VALUE_EDIT + i. */
#define ID_VALUE_EDIT 200
#define ID_SWATCH 300
#define ID_APPLY 301
#define ID_ELEMENT_COMBO 304
#define ID_PI 305
#define ID_CHANGE_COLOR 306

/* Print status dialog. */
#define IDM_PRINT_DONE 100
#define ID_STATUS_GRAPH_TYPE 307
#define ID_STATUS_CONNECTION 308
#define ID_STATUS_GRID_LINES 309
#define ID_STATUS_SONAR 310

#endif
