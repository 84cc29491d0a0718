// Validates GLB files with the Khronos glTF validator and prints, per file,
// the counts of errors, warnings and infos, then every error and warning.
//   node validate.mjs FILE...
import { readFile } from 'node:fs/promises';
import validator from 'gltf-validator';

for (const file of process.argv.slice(2)) {
  const report = await validator.validateBytes(new Uint8Array(await readFile(file)));
  const { numErrors, numWarnings, numInfos, messages } = report.issues;
  console.log(`${file}: errors ${numErrors} warnings ${numWarnings} infos ${numInfos}`);
  for (const message of messages.filter((m) => m.severity <= 1)) {
    console.log(`  ${message.code} ${message.pointer ?? ''}: ${message.message}`);
  }
}
