// The main window as a page: the Graph menu and its check marks, the menu
// keys and the accelerator keys, the caption, the graph on the canvas at device pixels,
// redrawn whenever the settings or the canvas's size change, and printing.
"use strict";

// Export, Import and Copy Link, which only the page has, in a menu of their own.
const IDM_EXPORT = 1001, IDM_IMPORT = 1002, IDM_COPY_LINK = 1003;
const SETTINGS_MENU = {text: "&Settings", items: [["&Export...", IDM_EXPORT], ["&Import...", IDM_IMPORT],
                                                  "-", ["Copy &Link", IDM_COPY_LINK]]};
const EXIT_TEXT = "The browser keeps this tab open: it can be closed now.";

const canvas = document.getElementById("graph");
const menuItems = new Map();   // command -> its <li>
let deviceSize = {width: 0, height: 0};
let openMenu = null;
// False while the graph is a link's, unchanged: the store keeps its own until a change.
let storeFollows = true;

function MenuText(text) {
  const [label, hint] = text.split("\t");
  const fragment = document.createDocumentFragment();
  const span = document.createElement("span");
  const amp = label.indexOf("&");
  if (amp >= 0) {
    const u = document.createElement("u");
    u.textContent = label[amp + 1];
    span.append(label.slice(0, amp), u, label.slice(amp + 2));
  } else {
    span.textContent = label;
  }
  fragment.appendChild(span);
  if (hint) {
    const h = document.createElement("span");
    h.className = "hint";
    h.textContent = hint;
    fragment.appendChild(h);
  }
  return fragment;
}

function Mnemonic(text) {
  const amp = text.indexOf("&");
  return amp >= 0 ? text[amp + 1].toLowerCase() : "";
}

function BuildMenu(entries) {
  const list = document.createElement("ul");
  list.className = "menu";
  list.setAttribute("role", "menu");
  list.hidden = true;
  for (const entry of entries) {
    const item = document.createElement("li");
    if (entry === "-") {
      item.className = "separator";
      item.setAttribute("role", "separator");
    } else if (Array.isArray(entry[1])) {
      item.className = "submenu";
      item.setAttribute("role", "menuitem");
      item.appendChild(MenuText(entry[0]));
      item.dataset.mnemonic = Mnemonic(entry[0]);
      const inner = BuildMenu(entry[1]);
      item.appendChild(inner);
      item.onmouseenter = () => { inner.hidden = false; };
      item.onmouseleave = () => { inner.hidden = true; };
      // A tap opens it too, and is no click on the page that would close the menu.
      item.onclick = (event) => { event.stopPropagation(); inner.hidden = false; };
    } else {
      const [text, command] = entry;
      // One of a group is marked (the function, the connection), or a flag is on or off.
      const oneOf = FUNCTION_COMMANDS.includes(command) || CONNECTION_COMMANDS.includes(command);
      const flag = command === IDM.GRID_LINES || command === IDM.POINT_SONAR;
      item.setAttribute("role", oneOf ? "menuitemradio" : flag ? "menuitemcheckbox" : "menuitem");
      item.dataset.command = String(command);
      item.dataset.mnemonic = Mnemonic(text);
      item.appendChild(MenuText(text));
      item.onclick = (event) => { event.stopPropagation(); LeaveMenus(); Command(command); };
      menuItems.set(command, item);
    }
    list.appendChild(item);
  }
  return list;
}

function BuildMenuBar() {
  const bar = document.getElementById("menubar");
  for (const menu of [GRAPH_MENU, SETTINGS_MENU]) {
    const title = document.createElement("button");
    title.type = "button";
    title.className = "menu-title";
    title.setAttribute("role", "menuitem");
    title.setAttribute("aria-haspopup", "true");
    title.setAttribute("aria-expanded", "false");
    title.dataset.mnemonic = Mnemonic(menu.text);
    title.appendChild(MenuText(menu.text));
    const list = BuildMenu(menu.items);
    const wrapper = document.createElement("div");
    wrapper.style.position = "relative";
    wrapper.setAttribute("role", "none");
    wrapper.append(title, list);
    title.onclick = (event) => {
      event.stopPropagation();
      if (openMenu === list) CloseMenu(); else OpenMenu(title, list);
    };
    bar.appendChild(wrapper);
  }
  document.addEventListener("click", () => { CloseMenu(); barTitle = null; });
}

function OpenMenu(title, list) {
  CloseMenu();
  list.hidden = false;
  title.setAttribute("aria-expanded", "true");
  openMenu = list;
}
function CloseMenu() {
  if (!openMenu) return;
  openMenu.hidden = true;
  for (const inner of openMenu.querySelectorAll(".menu")) inner.hidden = true;
  openMenu.previousSibling.setAttribute("aria-expanded", "false");
  openMenu = null;
}

// The check marks of the four groups, from the record.
function UpdateMenu() {
  const checked = (command, on) => {
    const item = menuItems.get(command);
    if (item) item.setAttribute("aria-checked", on ? "true" : "false");
  };
  for (const command of FUNCTION_COMMANDS) checked(command, Graph.field(GRAPH, FIELD.graphMethod) === command);
  for (const command of CONNECTION_COMMANDS) checked(command, Graph.field(GRAPH, FIELD.connectMethod) === command);
  checked(IDM.GRID_LINES, Graph.field(GRAPH, FIELD.gridLines) !== 0);
  checked(IDM.POINT_SONAR, Graph.field(GRAPH, FIELD.pointSonar) !== 0);
}

function UpdateTitle() {
  document.title = Graph.functionName(GRAPH) + CAPTION_SUFFIX;
}

// The canvas's size in device pixels: the layout's own count where it has
// one that agrees with devicePixelRatio (an emulated ratio is not in it),
// else the CSS size times the ratio, rounded.
function MeasureCanvas(entry) {
  const ratio = window.devicePixelRatio || 1;
  const rect = canvas.getBoundingClientRect();
  const scaled = {width: Math.round(rect.width * ratio), height: Math.round(rect.height * ratio)};
  if (entry && entry.devicePixelContentBoxSize) {
    const box = entry.devicePixelContentBoxSize[0];
    if (Math.abs(box.inlineSize - rect.width * ratio) < 1 && Math.abs(box.blockSize - rect.height * ratio) < 1)
      return {width: box.inlineSize, height: box.blockSize};
  }
  return scaled;
}

// The largest canvas the browsers hold (Chromium's and Firefox's bound on
// its area); beyond it, or beyond what the module's memory holds, the graph
// is drawn smaller at the same shape and stretched to the canvas's box.
const MOST_CANVAS_AREA = 16384 * 16384;
const SHRINK = 0.75;   // each try at a smaller picture
let drawCount = 0;
let tooLargeTold = false;
function PutPicture() {
  // The largest picture of the canvas's shape that the canvas and the module's memory hold.
  let scale = Math.min(1, Math.sqrt(MOST_CANVAS_AREA / Math.max(1, deviceSize.width * deviceSize.height)));
  let width = 0, height = 0, pixels = null;
  while (!pixels) {
    width = Math.floor(deviceSize.width * scale);
    height = Math.floor(deviceSize.height * scale);
    if (width <= 0 || height <= 0) break;
    pixels = Graph.draw(GRAPH, width, height);
    scale *= SHRINK;
  }
  if (!pixels) width = height = 0;
  if (canvas.width !== width) canvas.width = width;
  if (canvas.height !== height) canvas.height = height;
  if (pixels) canvas.getContext("2d").putImageData(new ImageData(pixels, width, height), 0, 0);
  else if (deviceSize.width > 0 && deviceSize.height > 0 && !tooLargeTold) {
    tooLargeTold = true;
    Notice("Curvello", "The graph is too large to draw in this window.");
  }
  ++drawCount;
}

// The graph in words on the canvas, for a screen reader.
function DescribePicture() {
  canvas.setAttribute("aria-label", Graph.description(GRAPH));
}

function Redraw() {
  PutPicture();
  DescribePicture();
}

// The address's fragment, the graph's link, rewritten in place (no history entry).
function WriteLink() {
  history.replaceState(history.state, "", "#" + LinkFragment(GRAPH));
}

// What every change of the settings does: marks, caption, picture, store, link.
function SettingsChanged() {
  UpdateMenu();
  UpdateTitle();
  Redraw();
  storeFollows = true;
  SaveSettings();
  WriteLink();
}

// A link opened (at loading, or a fragment typed into the address): its
// graph over the defaults, not stored; one notice names what was not read.
function OpenLink(fragment) {
  Graph.defaults(GRAPH);
  const unread = ReadLink(GRAPH, fragment);
  storeFollows = false;
  return unread;
}
function TellUnreadLink(unread) {
  if (unread.length > 0) MessageBox("Link", UnreadLinkText(unread), "ok");
}

async function CopyLink() {
  WriteLink();
  try {
    await navigator.clipboard.writeText(location.href);
  } catch (error) {
    await MessageBox("Copy Link", "The browser did not let the link be copied; it is the page's address:\n" +
                     location.href, "ok");
  }
}

// window.close() works only for a window a script opened; else the page says so.
function Exit() {
  if (storeFollows) SaveSettings();
  window.close();
  setTimeout(() => { if (!window.closed) MessageBox("Exit", EXIT_TEXT, "ok"); }, 0);
}

function ToggleFlag(field) {
  Graph.setField(GRAPH, field, Graph.field(GRAPH, field) !== 0 ? 0 : 1);
}

function Command(command) {
  if (document.querySelector("dialog[open]")) return;
  if (FUNCTION_COMMANDS.includes(command)) {
    Graph.setGraphMethod(GRAPH, command);
  } else if (CONNECTION_COMMANDS.includes(command)) {
    Graph.setField(GRAPH, FIELD.connectMethod, command);
  } else if (command === IDM.GRID_LINES) {
    ToggleFlag(FIELD.gridLines);
  } else if (command === IDM.POINT_SONAR) {
    ToggleFlag(FIELD.pointSonar);
  } else if (command === IDM.GRID_PROPERTIES) {
    OpenPropertiesDialog(SettingsChanged);
    return;
  } else if (command === IDM.PRINT_GRAPH || command === IDM.PAGE_SETUP) {
    PrintGraph();
    return;
  } else if (command === IDM.ABOUT) {
    OpenAbout();
    return;
  } else if (command === IDM.EXIT) {
    Exit();
    return;
  } else if (command === IDM_EXPORT) {
    ExportSettings();
    return;
  } else if (command === IDM_IMPORT) {
    document.getElementById("import-file").click();
    return;
  } else if (command === IDM_COPY_LINK) {
    CopyLink();
    return;
  } else {
    return;
  }
  SettingsChanged();
}

async function ImportFile(file) {
  let problem;
  try {
    problem = ImportSettingsBytes(file.name, new Uint8Array(await file.arrayBuffer()));
  } catch (error) {
    problem = file.name + ": cannot be read";
  }
  if (problem !== null) {
    await MessageBox("Import", problem, "ok");
    return;
  }
  SettingsChanged();
  const skipped = Graph.importWarnings();
  if (skipped !== "") await MessageBox("Import", skipped, "ok");
}

function AcceleratorFor(event) {
  if (event.ctrlKey || event.metaKey) return null;
  for (const entry of ACCELERATORS) {
    if (entry.character !== undefined ? !event.altKey && event.key === entry.character
                                      : event.code === entry.key || event.key === entry.key) {
      if (entry.character === undefined && event.altKey !== entry.alt) continue;
      if (entry.key === "Space" && event.code !== "Space") continue;
      return entry.command;
    }
  }
  return null;
}

// The keyboard in the menus as in Windows: F10 or a lone Alt selects the bar,
// the arrows move across titles, items and submenus, Enter chooses, Escape
// goes back one level. The selection is the focused element, so a screen
// reader follows it; when the menus are left the graph has the focus again.
let barTitle = null;    // the title selected while the bar has the keyboard
let altAlone = false;   // Alt is down and no other key came with it

function Titles() { return [...document.querySelectorAll(".menu-title")]; }
function Items(list) { return [...list.children].filter((li) => li.getAttribute("role") !== "separator"); }

// The deepest open list: the menu or a submenu shown in it.
function ActiveList() {
  let list = openMenu;
  for (;;) {
    const inner = [...list.children].find((li) => li.classList.contains("submenu") && !li.querySelector(".menu").hidden);
    if (!inner) return list;
    list = inner.querySelector(".menu");
  }
}

function SelectItem(item) {
  for (const li of document.querySelectorAll(".menu li.active")) li.classList.remove("active");
  item.classList.add("active");
  item.tabIndex = -1;
  item.focus();
}
function SelectTitle(title) {
  barTitle = title;
  title.focus();
}
function OpenFromKeys(title, last) {
  SelectTitle(title);
  OpenMenu(title, title.nextSibling);
  const items = Items(openMenu);
  SelectItem(items[last ? items.length - 1 : 0]);
}
function OpenSubmenu(item) {
  const inner = item.querySelector(".menu");
  inner.hidden = false;
  SelectItem(Items(inner)[0]);
}
function LeaveMenus() {
  const were = openMenu !== null || barTitle !== null;
  CloseMenu();
  barTitle = null;
  for (const li of document.querySelectorAll(".menu li.active")) li.classList.remove("active");
  if (were) canvas.focus();
}
function NeighbourTitle(title, step) {
  const titles = Titles();
  return titles[(titles.indexOf(title) + step + titles.length) % titles.length];
}

function OnMenuKey(event) {
  const list = ActiveList(), items = Items(list);
  const item = items.includes(document.activeElement) ? document.activeElement : null;
  const title = openMenu.previousSibling;
  const key = event.key;
  if (key === "ArrowDown" || key === "ArrowUp") {
    const step = key === "ArrowDown" ? 1 : -1;
    const at = item ? items.indexOf(item) : step > 0 ? -1 : items.length;
    SelectItem(items[(at + step + items.length) % items.length]);
  } else if (key === "ArrowRight" && item && item.classList.contains("submenu")) {
    OpenSubmenu(item);
  } else if (key === "ArrowLeft" && list !== openMenu) {
    list.hidden = true;
    SelectItem(list.parentElement);
  } else if (key === "ArrowRight" || key === "ArrowLeft") {
    OpenFromKeys(NeighbourTitle(title, key === "ArrowRight" ? 1 : -1), false);
  } else if (key === "Enter") {
    if (item && item.dataset.command) { LeaveMenus(); Command(Number(item.dataset.command)); }
    else if (item) OpenSubmenu(item);
  } else if (key === "Escape") {
    if (list !== openMenu) { list.hidden = true; SelectItem(list.parentElement); }
    else { CloseMenu(); SelectTitle(title); }
  } else {
    const chosen = items.find((li) => li.dataset.mnemonic === key.toLowerCase());
    if (!chosen) return;
    if (chosen.dataset.command) { LeaveMenus(); Command(Number(chosen.dataset.command)); }
    else OpenSubmenu(chosen);
  }
  event.preventDefault();
}

function OnBarKey(event) {
  const key = event.key;
  if (key === "ArrowRight" || key === "ArrowLeft") SelectTitle(NeighbourTitle(barTitle, key === "ArrowRight" ? 1 : -1));
  else if (key === "ArrowDown" || key === "Enter" || key === "ArrowUp") OpenFromKeys(barTitle, key === "ArrowUp");
  else if (key === "Escape" || key === "F10") LeaveMenus();
  else {
    const title = Titles().find((t) => t.dataset.mnemonic === key.toLowerCase());
    if (!title) return;
    OpenFromKeys(title, false);
  }
  event.preventDefault();
}

function OnKeyUp(event) {
  if (event.key !== "Alt" || !altAlone) return;
  altAlone = false;
  if (document.querySelector("dialog[open]")) return;
  event.preventDefault();
  if (openMenu || barTitle) LeaveMenus(); else SelectTitle(Titles()[0]);
}

function OnKeyDown(event) {
  altAlone = event.key === "Alt" && !event.repeat ? true : event.key === "Alt" && altAlone;
  if (document.querySelector("dialog[open]")) return;
  if (event.key === "Alt") return;
  if (openMenu) { OnMenuKey(event); return; }
  if (barTitle) { OnBarKey(event); return; }
  if (event.key === "F10" && !event.altKey && !event.ctrlKey && !event.shiftKey) {
    event.preventDefault();
    SelectTitle(Titles()[0]);
    return;
  }
  if (event.altKey && !event.ctrlKey && event.key.length === 1) {
    const title = Titles().find((t) => t.dataset.mnemonic === event.key.toLowerCase());
    if (title) { event.preventDefault(); OpenFromKeys(title, false); return; }
  }
  const command = AcceleratorFor(event);
  if (command !== null) {
    event.preventDefault();
    Command(command);
  }
}

// One page: the graph drawn at 300 dots an inch on an A4 sheet's printable
// area, shown only to the printer.
const PRINT_SIZE = {width: 2480, height: 3508};
function PrintGraph() {
  const paper = document.createElement("canvas");
  paper.width = PRINT_SIZE.width;
  paper.height = PRINT_SIZE.height;
  const pixels = Graph.draw(GRAPH, paper.width, paper.height);
  paper.getContext("2d").putImageData(new ImageData(pixels, paper.width, paper.height), 0, 0);
  const printed = document.getElementById("printed");
  paper.toBlob((blob) => {
    if (printed.src) URL.revokeObjectURL(printed.src);
    printed.onload = () => window.print();
    printed.src = URL.createObjectURL(blob);
  });
}

// The canvas measured while the module is still on its way, so that the
// page's first layout is done by the time the module draws (the menu bar
// has its height from the style before it is built; the resize observer
// sees any change).
deviceSize = MeasureCanvas(null);
const pageReady = LoadModule().then(() => {
  Graph.defaults(GRAPH);
  KeepLinkDefaults(GRAPH);
  // A fragment, even an empty one, is a link: the defaults and what it holds.
  const unread = location.href.includes("#") ? OpenLink(location.hash.slice(1)) : [];
  if (storeFollows) LoadSettings();
  // The picture first; what it does not need (its words, the caption, the
  // menus, the dialog, the keys, the watchers) is made after it, before the
  // page is ready.
  PutPicture();
  performance.mark("curvello-first-picture");
  DescribePicture();
  UpdateTitle();
  BuildMenuBar();
  UpdateMenu();
  BuildPropertiesDialog();
  document.getElementById("import-file").onchange = (event) => {
    const file = event.target.files[0];
    event.target.value = "";
    if (file) ImportFile(file);
  };
  document.addEventListener("keydown", OnKeyDown);
  document.addEventListener("keyup", OnKeyUp);
  canvas.tabIndex = -1;   // the menus give the focus back to the graph
  window.addEventListener("hashchange", () => {
    const typed = OpenLink(location.hash.slice(1));
    UpdateMenu();
    UpdateTitle();
    Redraw();
    TellUnreadLink(typed);
  });
  const observer = new ResizeObserver((entries) => {
    const size = MeasureCanvas(entries[entries.length - 1]);
    if (size.width !== deviceSize.width || size.height !== deviceSize.height) {
      deviceSize = size;
      Redraw();
    }
  });
  try {
    observer.observe(canvas, {box: "device-pixel-content-box"});
  } catch (error) {
    observer.observe(canvas);
  }
  // A new pixel ratio (zoom, another screen) changes the device pixels alone.
  const watchRatio = () => {
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener("change", () => {
      deviceSize = MeasureCanvas(null);
      Redraw();
      watchRatio();
    }, {once: true});
  };
  watchRatio();
  TellUnreadLink(unread);
  // Offline once loaded: the site kept by the service worker (not for file: pages).
  if ("serviceWorker" in navigator && location.protocol.startsWith("http"))
    navigator.serviceWorker.register("offline.js").catch(() => {});
});
