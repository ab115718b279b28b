// Runs the Khronos glTF validator over models and prints its counts, one line per file:
//   node validate.js VALIDATOR_MODULE_DIR FILE_OR_FOLDER...
// Folders are searched for .glb and .gltf files. Exits 1 when any file has an error.
"use strict";
const fs = require("fs");
const path = require("path");

const validator = require(process.argv[2]);
const files = [];
function collect(p) {
  if (fs.statSync(p).isDirectory()) {
    for (const name of fs.readdirSync(p).sort()) collect(path.join(p, name));
  } else if (/\.(glb|gltf)$/.test(p)) {
    files.push(p);
  }
}
process.argv.slice(3).forEach(collect);

async function main() {
  let failed = 0;
  const totals = { errors: 0, warnings: 0, infos: 0, hints: 0 };
  for (const file of files) {
    const report = await validator.validateBytes(new Uint8Array(fs.readFileSync(file)), {
      uri: path.basename(file),
      maxIssues: 0,
      externalResourceFunction: (uri) =>
        Promise.resolve(new Uint8Array(fs.readFileSync(path.join(path.dirname(file),
                                                                 decodeURIComponent(uri))))),
    });
    const i = report.issues;
    totals.errors += i.numErrors;
    totals.warnings += i.numWarnings;
    totals.infos += i.numInfos;
    totals.hints += i.numHints;
    console.log(`${file}: ${i.numErrors} errors, ${i.numWarnings} warnings, ` +
                `${i.numInfos} infos, ${i.numHints} hints`);
    for (const m of i.messages.filter((m) => m.severity === 0).slice(0, 5))
      console.log(`  error ${m.code} at ${m.pointer || "-"}: ${m.message}`);
    if (i.numErrors > 0) ++failed;
  }
  console.log(`${files.length} models: ${totals.errors} errors, ${totals.warnings} warnings, ` +
              `${totals.infos} infos, ${totals.hints} hints`);
  process.exit(failed > 0 || files.length === 0 ? 1 : 0);
}
main().catch((e) => {
  console.log(`validator failed: ${e}`);
  process.exit(1);
});
