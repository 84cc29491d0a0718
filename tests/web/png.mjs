// Reads the programs' snapshots and the page's pictures: 8-bit RGB or RGBA
// PNG files, not interlaced, as width, height, the RGB bytes row by row and
// whether every pixel is opaque.
import { readFileSync } from 'node:fs';
import { inflateSync } from 'node:zlib';

const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

function paeth(left, up, upLeft) {
  const estimate = left + up - upLeft;
  const toLeft = Math.abs(estimate - left);
  const toUp = Math.abs(estimate - up);
  const toUpLeft = Math.abs(estimate - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return left;
  return toUp <= toUpLeft ? up : upLeft;
}

export function readPng(path) {
  const file = readFileSync(path);
  if (!file.subarray(0, 8).equals(signature)) throw new Error(`${path}: not a PNG file`);
  let width = 0;
  let height = 0;
  let channels = 3;
  const data = [];
  for (let offset = 8; offset < file.length;) {
    const length = file.readUInt32BE(offset);
    const type = file.toString('latin1', offset + 4, offset + 8);
    const body = file.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || (body[9] !== 2 && body[9] !== 6) || body[12] !== 0) {
        throw new Error(`${path}: not 8-bit RGB or RGBA without interlace`);
      }
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    offset += 12 + length;
  }
  const packed = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let row = 0; row < height; ++row) {
    const filter = packed[row * (stride + 1)];
    const source = packed.subarray(row * (stride + 1) + 1, (row + 1) * (stride + 1));
    const target = row * stride;
    for (let x = 0; x < stride; ++x) {
      const left = x >= channels ? pixels[target + x - channels] : 0;
      const up = row > 0 ? pixels[target - stride + x] : 0;
      const upLeft = row > 0 && x >= channels ? pixels[target - stride + x - channels] : 0;
      let value = source[x];
      if (filter === 1) value += left;
      else if (filter === 2) value += up;
      else if (filter === 3) value += (left + up) >> 1;
      else if (filter === 4) value += paeth(left, up, upLeft);
      else if (filter !== 0) throw new Error(`${path}: unknown filter ${filter}`);
      pixels[target + x] = value & 0xff;
    }
  }
  if (channels === 3) return { width, height, rgb: pixels, opaque: true };
  const rgb = Buffer.alloc(width * height * 3);
  let opaque = true;
  for (let pixel = 0; pixel < width * height; ++pixel) {
    pixels.copy(rgb, pixel * 3, pixel * 4, pixel * 4 + 3);
    opaque = opaque && pixels[pixel * 4 + 3] === 255;
  }
  return { width, height, rgb, opaque };
}
