// The POV-Ray files of torvex make read back: a frame's spheres and cones
// side by side, and the setup file's camera and lights.
import fs from 'node:fs';

const layerDepth = 50; // DPT

// "x, h, 0.0" or "x, h, DPT * d": the point, and its layer.
function point(text) {
  const [x, h, depth] = text.split(',').map((part) => part.trim());
  const layer = depth === '0.0' ? 0 : Number(depth.replace('DPT *', ''));
  return { x: Number(x), h: Number(h), layer, text: [x, h] };
}

// Per level, per side: its spheres by layer, its cones by layer (none for
// a side of no length) and the cone joining its layers, if any.
export function readFrame(file) {
  const levels = [];
  let sides = null;
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    if (line === '      union {') {
      sides = [];
      levels.push(sides);
      continue;
    }
    const element = line.match(/^\s*(sphere|cone)\s*\{\s*<([^>]*)>(?:, RAD2, <([^>]*)>)?/);
    if (!element) {
      continue;
    }
    const start = point(element[2]);
    if (element[1] === 'sphere') {
      if (start.layer === 0) {
        sides.push({ spheres: [], cones: [], join: null });
      }
      sides.at(-1).spheres.push(start);
      continue;
    }
    const end = point(element[3]);
    if (end.layer !== start.layer) {
      sides.at(-1).join = { start, end };
    } else {
      sides.at(-1).cones.push({ start, end });
    }
  }
  return levels;
}

// A point of the scene file in glTF's coordinates: z is the negated depth.
export function inGltf(p) {
  return [p.x, p.h, -layerDepth * p.layer];
}

// "<0, 0, -550>" and "<4/3, 0, 0>" alike.
function vector(text) {
  return text.split(',').map((part) => {
    const [numerator, denominator = '1'] = part.trim().split('/');
    return Number(numerator) / Number(denominator);
  });
}

// The camera's location, direction and right vectors (its up is y), and
// the lights' locations and colors.
export function readSetup(file) {
  const text = fs.readFileSync(file, 'utf8');
  const field = (name) => vector(text.match(new RegExp(`${name}\\s+<([^>]*)>`))[1]);
  const lights = [...text.matchAll(/light_source \{ <([^>]*)> color red (\S+) green (\S+) blue (\S+)/g)]
    .map((m) => ({ location: vector(m[1]), color: [Number(m[2]), Number(m[3]), Number(m[4])] }));
  return {
    camera: {
      location: field('location'),
      direction: field('direction'),
      right: field('right'),
      upIsY: /\n\s*up\s+y\n/.test(text),
    },
    lights,
  };
}
