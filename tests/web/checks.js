// What a web test's checks share: each runs under its name, what it expects
// and the error it may end with are kept as failures under that name, and the
// test ends by listing them, with exit code 0 only when there are none.
"use strict";

const failures = [];
let current = "";

function Expect(condition, what) {
  if (!condition) failures.push(`${current}: ${what}`);
}

function ExpectEqual(actual, expected, what) {
  Expect(JSON.stringify(actual) === JSON.stringify(expected),
         `${what}: ${JSON.stringify(actual)}, expected ${JSON.stringify(expected)}`);
}

// Runs `body` as the check `name`, then says "ok" or "FAIL" with its name.
async function Check(name, body) {
  current = name;
  const count = failures.length;
  try {
    await body();
  } catch (error) {
    failures.push(`${name}: ${error.stack}`);
  }
  console.log(`${failures.length === count ? "ok  " : "FAIL"} ${name}`);
}

function Failed() {
  return failures.length !== 0;
}

// Lists the failures and ends the process.
function End() {
  for (const failure of failures) console.log("  " + failure);
  process.exit(Failed() ? 1 : 0);
}

module.exports = {Expect, ExpectEqual, Check, Failed, End};
