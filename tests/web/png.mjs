// Reads the 8-bit RGB PNG files the VGA rasteriser's tests keep, and the browser's screenshots
// (8-bit RGBA, the alpha dropped).
import fs from 'node:fs';
import zlib from 'node:zlib';

export function readRgbPng(file) {
  return decodeRgbPng(fs.readFileSync(file), file);
}

export function decodeRgbPng(data, what = 'the picture') {
  let width = 0;
  let bytesPerPixel = 3;
  let height = 0;
  const parts = [];
  for (let at = 8; at < data.length;) {
    const length = data.readUInt32BE(at);
    const type = data.toString('latin1', at + 4, at + 8);
    const body = data.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || (body[9] !== 2 && body[9] !== 6) || body[12] !== 0) {
        throw new Error(what + ': not an 8-bit RGB or RGBA PNG, not interlaced');
      }
      bytesPerPixel = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      parts.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(parts));
  const stride = width * bytesPerPixel;
  const decoded = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const value = raw[y * (stride + 1) + 1 + x];
      const left = x >= bytesPerPixel ? decoded[y * stride + x - bytesPerPixel] : 0;
      const up = y > 0 ? decoded[(y - 1) * stride + x] : 0;
      const upLeft = x >= bytesPerPixel && y > 0 ? decoded[(y - 1) * stride + x - bytesPerPixel] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left);
        const pb = Math.abs(p - up);
        const pc = Math.abs(p - upLeft);
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      decoded[y * stride + x] = (value + predicted) & 0xff;
    }
  }
  if (bytesPerPixel === 3) return {width, height, pixels: decoded};
  const pixels = Buffer.alloc(width * height * 3);
  for (let i = 0; i < width * height; ++i) decoded.copy(pixels, i * 3, i * 4, i * 4 + 3);
  return {width, height, pixels};
}
