// Just enough PNG for the browser tests' screenshots: 8-bit RGB or RGBA, not interlaced.
import zlib from 'node:zlib';

export function decodePng(buffer) {
  let offset = 8;
  let width = 0, height = 0, channels = 0;
  const idat = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('ascii', offset + 4, offset + 8);
    const data = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      const bitDepth = data[8], colourType = data[9], interlace = data[12];
      if (bitDepth !== 8 || interlace !== 0 || (colourType !== 2 && colourType !== 6))
        throw new Error(`unsupported PNG (depth ${bitDepth}, colour ${colourType}, interlace ${interlace})`);
      channels = colourType === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      idat.push(data);
    }
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const rgb = new Uint8Array(width * height * 3);
  let previous = new Uint8Array(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = new Uint8Array(stride);
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? out[i - channels] : 0, b = previous[i], c = i >= channels ? previous[i - channels] : 0;
      let predictor = 0;
      if (filter === 1) predictor = a;
      else if (filter === 2) predictor = b;
      else if (filter === 3) predictor = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        predictor = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[i] = (line[i] + predictor) & 255;
    }
    for (let x = 0; x < width; ++x)
      for (let k = 0; k < 3; ++k) rgb[(y * width + x) * 3 + k] = out[x * channels + k];
    previous = out;
  }
  return { width, height, rgb };
}

/// The standard deviation of the grey levels: near 0 for a flat picture.
export function spread(picture) {
  let sum = 0, squares = 0;
  const n = picture.width * picture.height;
  for (let i = 0; i < n; ++i) {
    const grey = (picture.rgb[i * 3] + picture.rgb[i * 3 + 1] + picture.rgb[i * 3 + 2]) / 3;
    sum += grey;
    squares += grey * grey;
  }
  const mean = sum / n;
  return Math.sqrt(Math.max(0, squares / n - mean * mean));
}

/// The mean absolute difference of two pictures of one size, per channel (0 to 255).
export function meanDifference(a, b) {
  if (a.width !== b.width || a.height !== b.height) return 255;
  let total = 0;
  for (let i = 0; i < a.rgb.length; ++i) total += Math.abs(a.rgb[i] - b.rgb[i]);
  return total / a.rgb.length;
}

/// Rows [from, to) of a picture, as a picture of their own.
export function cropRows(picture, from, to) {
  const row = picture.width * 3;
  return { width: picture.width, height: to - from, rgb: picture.rgb.subarray(from * row, to * row) };
}

/// The mean grey level of rows [from, to): near 0 for black bars.
export function rowsGrey(picture, from, to) {
  const rows = cropRows(picture, from, to);
  return rows.rgb.reduce((sum, v) => sum + v, 0) / rows.rgb.length;
}
