// The graph as a link: the URL's fragment holds what differs from the
// defaults in the words of curvello-render's options, name=value parts joined
// by "&", each name and value percent-encoded (encodeURIComponent, a text's
// characters as UTF-8):
//   function=tangent        --function tangent (sine ... cosecant)
//   connect=none            --connect none (connected, unconnected, none)
//   grid=off, sonar=on      --grid off, --sonar on
//   Minimum%20X=-2p         --value "Minimum X=-2p" (the registry's value names)
//   Axis%20Color=0x00FF00   --color "Axis Color=0x00FF00" (0xBBGGRR, six digits)
// A part that cannot be read keeps its default; a later part wins over an
// earlier one of the same name, as on the command line.
"use strict";

const LINK_FUNCTIONS = ["sine", "cosine", "tangent", "cotangent", "secant", "cosecant"];  // FUNCTION_COMMANDS
const LINK_CONNECTIONS = ["connected", "unconnected", "none"];                           // CONNECTION_COMMANDS
const LINK_SWITCHES = [["grid", FIELD.gridLines], ["sonar", FIELD.pointSonar]];
const LINK_TEXT_SIZE = 49;   // characters of a value text, as --value takes
let linkDefaults = null;

// What a link can hold, of `record`, as [name, value] words in link order.
function LinkWords(record) {
  const words = [];
  const method = FUNCTION_COMMANDS.indexOf(Graph.field(record, FIELD.graphMethod));
  if (method >= 0) words.push(["function", LINK_FUNCTIONS[method]]);
  const connection = CONNECTION_COMMANDS.indexOf(Graph.field(record, FIELD.connectMethod));
  if (connection >= 0) words.push(["connect", LINK_CONNECTIONS[connection]]);
  for (const [name, field] of LINK_SWITCHES) words.push([name, Graph.field(record, field) !== 0 ? "on" : "off"]);
  Graph.valueNames().forEach((name, i) => words.push([name, Graph.text(record, i)]));
  Graph.colorNames().forEach((name, i) => {
    words.push([name, "0x" + Graph.color(record, i).toString(16).toUpperCase().padStart(6, "0")]);
  });
  return words;
}

// The defaults' words, taken once from a record just set to the defaults.
function KeepLinkDefaults(record) {
  linkDefaults = new Map(LinkWords(record));
}

function LinkFragment(record) {
  return LinkWords(record).filter(([name, value]) => linkDefaults.get(name) !== value)
    .map(([name, value]) => encodeURIComponent(name) + "=" + encodeURIComponent(value)).join("&");
}

// A COLORREF as --color reads it: 0x and one to six digits, or eight with the top byte zero.
function LinkColor(text) {
  const digits = /^0[xX]([0-9A-Fa-f]{1,6}|00[0-9A-Fa-f]{6})$/.exec(text);
  return digits ? parseInt(digits[1], 16) >>> 0 : null;
}

// One part into the record; false when it cannot be read (the record unchanged).
function ReadLinkPart(record, name, value) {
  if (name === "function") {
    const method = LINK_FUNCTIONS.indexOf(value.toLowerCase());
    if (method < 0) return false;
    Graph.setGraphMethod(record, FUNCTION_COMMANDS[method]);
    return true;
  }
  if (name === "connect") {
    const connection = LINK_CONNECTIONS.indexOf(value);
    if (connection < 0) return false;
    Graph.setField(record, FIELD.connectMethod, CONNECTION_COMMANDS[connection]);
    return true;
  }
  for (const [switchName, field] of LINK_SWITCHES) {
    if (name !== switchName) continue;
    if (value !== "on" && value !== "off") return false;
    Graph.setField(record, field, value === "on" ? 1 : 0);
    return true;
  }
  const valueIndex = Graph.valueNames().indexOf(name);
  if (valueIndex >= 0) {
    if (value.length > LINK_TEXT_SIZE) return false;
    const before = Graph.text(record, valueIndex);
    Graph.setText(record, valueIndex, value);
    // A character the program's texts cannot hold would come back another.
    if (Graph.text(record, valueIndex) === value) return true;
    Graph.setText(record, valueIndex, before);
    return false;
  }
  const colorIndex = Graph.colorNames().indexOf(name);
  if (colorIndex >= 0) {
    const color = LinkColor(value);
    if (color === null) return false;
    Graph.setColor(record, colorIndex, color);
    return true;
  }
  return false;
}

// The fragment (without "#") over the record as it is; the value texts
// parsed. Returns the parts not read, as the link writes them.
function ReadLink(record, fragment) {
  const unread = [];
  for (const part of fragment.split("&")) {
    if (part === "") continue;
    const equals = part.indexOf("=");
    let name = null, value = null;
    try {
      if (equals > 0) [name, value] = [part.slice(0, equals), part.slice(equals + 1)].map(decodeURIComponent);
    } catch (error) {
      name = null;   // not UTF-8 once decoded
    }
    if (name === null || !ReadLinkPart(record, name, value)) unread.push(part);
  }
  Graph.parseValueTexts(record);
  return unread;
}

// The notice of a link's unread parts, each on a line as the link holds it.
function UnreadLinkText(unread) {
  return "These parts of the link could not be read and keep their defaults:\n" +
         unread.map((part) => { try { return decodeURIComponent(part); } catch (error) { return part; } }).join("\n");
}
