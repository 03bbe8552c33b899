// The page to a screen reader: the canvas is a picture whose label says the
// graph in the words the Windows program gives its accessible object, after
// every change; the menus carry the menu roles and the check marks; and
// axe-core finds no serious or critical fault on the page, in an open menu,
// in the Grid Properties dialog, the About box and a message box.
"use strict";
const path = require("path");
const {Serve, Launch, FreshPage} = require("./harness.js");
const {Expect, ExpectEqual, Check, Failed, End} = require("./checks.js");

const site = process.env.CURVELLO_SITE;
const AXE = require.resolve("axe-core/axe.min.js");

const Label = (page) => page.$eval("#graph", (canvas) => [canvas.getAttribute("role"), canvas.getAttribute("aria-label")]);

// Each row: what is done on the page, then the words the label holds, written
// by the rules of app/GraphDescription.h: "y = A f(Bx + C) + D; x from .. to
// .., y from .. to ..; grid lines on|off; <connection>[; sonar squares]" with
// the value texts as typed, or the painter's error line alone.
const ERROR_LINE = "Error in Graph.  Check the Grid Properties by pressing [Alt]+[Enter].";
const LABEL_ROWS = [
  {name: "the first run's graph", keys: [],
   label: "y = 1 sin(1x + 0) + 0; x from -2p to 3p, y from -4 to 4; grid lines on; connected dots"},
  // 3 is Tangent, Space the grid, Period the sonar squares.
  {name: "keys change function, grid and sonar", keys: ["3", "Space", "Period"],
   label: "y = 1 tan(1x + 0) + 0; x from -2p to 3p, y from -4 to 4; grid lines off; connected dots; sonar squares"},
  {name: "the menu's No Point Connection", menu: 120,
   label: "y = 1 tan(1x + 0) + 0; x from -2p to 3p, y from -4 to 4; grid lines off; no point connection; sonar squares"},
  // Typed into Grid Properties and taken by OK; "-p" is kept as "-1p".
  {name: "Grid Properties' OK", boxes: {"value-200": "2.5", "value-202": "-p", "value-206": "-10", "value-210": "250"},
   label: "y = 2.5 tan(1x + -1p) + 0; x from -10 to 3p, y from -4 to 250; grid lines off; no point connection; sonar squares"},
  // A tick spacing of 0 passes the dialog with its message, and no graph can be drawn.
  {name: "a graph that cannot be drawn", boxes: {"value-208": "0"}, tickMessage: true, label: ERROR_LINE},
];

async function ChooseFromMenu(page, command) {
  await page.click(".menu-title");
  const inPopup = await page.evaluate((c) => menuItems.get(c).parentElement.parentElement.classList.contains("submenu"), command);
  if (inPopup) await page.hover("li.submenu");
  await page.click(`li[data-command="${command}"]`);
}

// The serious and critical faults axe-core finds in the page as it is now.
async function SeriousFaults(page) {
  await page.addScriptTag({path: AXE});
  const results = await page.evaluate(() => axe.run(document, {resultTypes: ["violations"]}));
  return results.violations.filter((v) => v.impact === "serious" || v.impact === "critical")
    .map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
}

const CHECKS = {
  async "the canvas's label says the graph after every change"(page) {
    for (const row of LABEL_ROWS) {
      for (const key of row.keys || []) await page.keyboard.press(key);
      if (row.menu) await ChooseFromMenu(page, row.menu);
      if (row.boxes) {
        await page.evaluate(() => OpenPropertiesDialog(SettingsChanged));
        for (const [id, text] of Object.entries(row.boxes)) {
          await page.click(`#${id}`, {clickCount: 3});
          await page.keyboard.press("Backspace");
          await page.keyboard.type(text);
        }
        await page.click("#ok");
        if (row.tickMessage) {
          await page.waitForSelector("#message[open]");
          await page.click("#message-buttons button");
        }
        await page.waitForFunction(() => !document.getElementById("properties").open);
      }
      ExpectEqual(await Label(page), ["img", row.label], row.name);
    }
  },

  async "the menus have the menu roles and the check marks aria-checked"(page) {
    const roles = await page.evaluate(() => ({
      bar: document.getElementById("menubar").getAttribute("role"),
      titles: [...document.querySelectorAll(".menu-title")].map((t) => t.getAttribute("role")),
      menus: [...document.querySelectorAll("ul.menu")].map((m) => m.getAttribute("role")),
      // By command: the role and the mark of the function, connection, grid, sonar and About items.
      items: [124, 125, 119, 121, 120, 118, 122, 131].map((c) => [menuItems.get(c).getAttribute("role"),
                                                                   menuItems.get(c).getAttribute("aria-checked")]),
    }));
    ExpectEqual(roles.bar, "menubar", "menu bar");
    ExpectEqual(roles.titles, ["menuitem", "menuitem"], "Graph and Settings titles");
    ExpectEqual(new Set(roles.menus), new Set(["menu"]), "the popups");
    // The first run: Sine, Connected Dots and the grid marked. The function and the
    // connection are one of a group (radio items), the grid and the sonar flags
    // (check boxes); Exit and About are plain items.
    ExpectEqual(roles.items, [["menuitemradio", "true"], ["menuitem", null], ["menuitemradio", "true"],
                              ["menuitemradio", "false"], ["menuitemradio", "false"],
                              ["menuitemcheckbox", "true"], ["menuitemcheckbox", "false"], ["menuitem", null]],
                "items by command");
  },

  async "the Grid Properties dialog and its fields are labelled"(page) {
    await page.evaluate(() => OpenPropertiesDialog(SettingsChanged));
    const names = await page.evaluate(() => {
      const labelOf = (element) => element.getAttribute("aria-label") ||
        [...element.labels].map((label) => label.textContent.trim()).join(" ");
      return {dialog: document.getElementById("properties").getAttribute("aria-label"),
              fields: [...document.querySelectorAll("#properties input, #properties select")].map(labelOf)};
    });
    ExpectEqual(names.dialog, "Grid Properties - Curvello", "dialog");
    Expect(names.fields.length === 14 && names.fields.every((name) => name !== ""), `fields: ${names.fields}`);
  },

  async "axe-core finds no serious fault on the page"(page) {
    ExpectEqual(await SeriousFaults(page), [], "faults");
  },

  async "axe-core finds no serious fault with a menu open"(page) {
    await page.click(".menu-title");
    await page.hover("li.submenu");
    ExpectEqual(await SeriousFaults(page), [], "faults");
  },

  // The keyboard's selection is the focused element, so a screen reader reads it with its role.
  async "axe-core finds no serious fault with a submenu open by the keyboard"(page) {
    for (const key of ["F10", "ArrowDown", ...Array(6).fill("ArrowDown"), "ArrowRight"]) await page.keyboard.press(key);
    const focused = await page.evaluate(() => [document.activeElement.getAttribute("role"), document.activeElement.textContent]);
    ExpectEqual(focused, ["menuitemradio", "Connected Dots"], "the item selected has the focus");
    ExpectEqual(await SeriousFaults(page), [], "faults");
  },

  async "axe-core finds no serious fault in Grid Properties"(page) {
    await page.evaluate(() => OpenPropertiesDialog(SettingsChanged));
    ExpectEqual(await SeriousFaults(page), [], "faults");
  },

  async "axe-core finds no serious fault in the About box"(page) {
    await page.evaluate(() => OpenAbout());
    ExpectEqual(await SeriousFaults(page), [], "faults");
  },

  async "axe-core finds no serious fault in a message box"(page) {
    await page.evaluate(() => { MessageBox("Range Error", "Your Minimum and Maximums CANNOT equal!", "ok"); });
    ExpectEqual(await SeriousFaults(page), [], "faults");
  },
};

async function main() {
  const server = await Serve(site);
  const browser = await Launch();
  try {
    for (const [name, check] of Object.entries(CHECKS)) {
      const page = await FreshPage(browser, server.url);
      await Check(name, () => check(page));
      await page.browserContext().close();
    }
  } finally {
    await browser.close();
    server.stop();
  }
  End();
}

main().catch((error) => { console.error(error); process.exit(1); });
