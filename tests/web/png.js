// Reading PNG files into RGBA pixels with Node's zlib: 8-bit RGB and RGBA
// (what Chromium's canvas writes) and palettes of 1, 2, 4 or 8 bits (what
// curvello-render writes), not interlaced.
"use strict";
const zlib = require("zlib");

function Paeth(a, b, c) {
  const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

function DecodePng(file) {
  if (file.readUInt32BE(0) !== 0x89504e47) throw new Error("not a PNG file");
  let at = 8, width = 0, height = 0, depth = 0, type = 0, palette = null;
  const data = [];
  while (at < file.length) {
    const length = file.readUInt32BE(at), kind = file.toString("latin1", at + 4, at + 8);
    const chunk = file.subarray(at + 8, at + 8 + length);
    if (kind === "IHDR") {
      width = chunk.readUInt32BE(0); height = chunk.readUInt32BE(4); depth = chunk[8]; type = chunk[9];
      if (chunk[12] !== 0) throw new Error("interlaced PNG");
    } else if (kind === "PLTE") {
      palette = chunk;
    } else if (kind === "IDAT") {
      data.push(chunk);
    } else if (kind === "IEND") {
      break;
    }
    at += 12 + length;
  }
  const channels = {0: 1, 2: 3, 3: 1, 6: 4}[type];
  const bitsPerPixel = channels * depth;
  const stride = Math.ceil(width * bitsPerPixel / 8), step = Math.max(1, bitsPerPixel / 8);
  const raw = zlib.inflateSync(Buffer.concat(data));
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= step ? rows[y * stride + x - step] : 0, b = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const c = x >= step && y > 0 ? rows[(y - 1) * stride + x - step] : 0;
      const predictor = [0, a, b, (a + b) >> 1, Paeth(a, b, c)][filter];
      rows[y * stride + x] = (line[x] + predictor) & 0xFF;
    }
  }
  const pixels = Buffer.alloc(width * height * 4);
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const out = (y * width + x) * 4;
      if (type === 3) {
        const bit = x * depth, byte = rows[y * stride + (bit >> 3)];
        const index = (byte >> (8 - depth - (bit & 7))) & ((1 << depth) - 1);
        pixels[out] = palette[index * 3]; pixels[out + 1] = palette[index * 3 + 1];
        pixels[out + 2] = palette[index * 3 + 2]; pixels[out + 3] = 255;
      } else if (depth === 8 && (type === 2 || type === 6)) {
        const inAt = y * stride + x * channels;
        pixels[out] = rows[inAt]; pixels[out + 1] = rows[inAt + 1]; pixels[out + 2] = rows[inAt + 2];
        pixels[out + 3] = type === 6 ? rows[inAt + 3] : 255;
      } else {
        throw new Error(`PNG of colour type ${type}, depth ${depth}`);
      }
    }
  }
  return {width, height, pixels};
}

module.exports = {DecodePng};
