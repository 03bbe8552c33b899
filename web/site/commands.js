// The program's command identifiers, its "&Graph" menu in order, its
// accelerator table "GRAPH" and the check-mark groups: the tables the page's
// menu and keys are built from.
"use strict";

const IDM = {
  PAGE_SETUP: 116, PRINT_GRAPH: 117, GRID_LINES: 118, CONNECTED_DOTS: 119, NO_POINT_CONNECTION: 120,
  UNCONNECTED_DOTS: 121, POINT_SONAR: 122, GRID_PROPERTIES: 123, SINE: 124, EXIT: 125, COTANGENT: 126,
  COSECANT: 127, SECANT: 128, TANGENT: 129, COSINE: 130, ABOUT: 131,
};

// Each entry: an item (text, id), a separator ("-") or a popup (text, items).
const GRAPH_MENU = {
  text: "&Graph",
  items: [
    ["&Sine\t1", IDM.SINE], ["&Cosine\t2", IDM.COSINE], ["&Tangent\t3", IDM.TANGENT],
    ["&Cotangent\t4", IDM.COTANGENT], ["&Secant\t5", IDM.SECANT], ["&Cosecant\t6", IDM.COSECANT],
    "-",
    ["Point &Connection", [["&Connected Dots", IDM.CONNECTED_DOTS], ["&Unconnected Dots", IDM.UNCONNECTED_DOTS],
                           "-", ["&No Point Connection", IDM.NO_POINT_CONNECTION]]],
    ["Point &Sonar\tPeriod", IDM.POINT_SONAR],
    "-",
    ["&Grid Lines\tSpace", IDM.GRID_LINES], ["Grid &Properties...\tAlt+Enter", IDM.GRID_PROPERTIES],
    "-",
    ["&Print Graph...", IDM.PRINT_GRAPH], ["&Page Setup...", IDM.PAGE_SETUP],
    "-",
    ["&About...", IDM.ABOUT],
    "-",
    ["E&xit", IDM.EXIT],
  ],
};

// A character entry matches the character typed, a virtual key the key itself.
const ACCELERATORS = [
  {character: "1", command: IDM.SINE}, {character: "2", command: IDM.COSINE},
  {character: "3", command: IDM.TANGENT}, {character: "4", command: IDM.COTANGENT},
  {character: "5", command: IDM.SECANT}, {character: "6", command: IDM.COSECANT},
  {key: "Enter", alt: true, command: IDM.GRID_PROPERTIES},
  {key: "Space", alt: false, command: IDM.GRID_LINES},
  {character: ".", command: IDM.POINT_SONAR},
];

// Record fields by their number in the module's INT_FIELDS (web/WebEntry.cpp).
const FIELD = {gridLines: 0, connectMethod: 1, graphMethod: 2, pointSonar: 3};
const FUNCTION_COMMANDS = [IDM.SINE, IDM.COSINE, IDM.TANGENT, IDM.COTANGENT, IDM.SECANT, IDM.COSECANT];
const CONNECTION_COMMANDS = [IDM.CONNECTED_DOTS, IDM.UNCONNECTED_DOTS, IDM.NO_POINT_CONNECTION];
const CAPTION_SUFFIX = " - Curvello";
