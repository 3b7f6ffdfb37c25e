#!/usr/bin/env node
// Picks the game's pictures out of the Fluent Emoji "flat" set and writes
// them as SVG files into assets/, together with the set's licence, the few
// shapes of our own that the panels slice (rounded rectangles, circle, soft
// shadow) and the composed pictures (background, home picture, chapter and
// story cards). The committed files are what the build uses; this script is
// only run again to change the choice (edit pictures.json, then run it).
//
// The set comes from the npm package @iconify-json/fluent-emoji-flat,
// installed anywhere outside the repository (never commit node_modules):
//
//   mkdir -p /tmp/pick && (cd /tmp/pick && npm install @iconify-json/fluent-emoji-flat)
//   node tools/pictures/pick-pictures.mjs /tmp/pick/node_modules/@iconify-json/fluent-emoji-flat
//
// Colours of the shapes and composed pictures come from tools/ui/palette.json,
// the one palette of the game.
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, "..", "..");
const packageDir = process.argv[2];
if (!packageDir) {
    console.error("usage: pick-pictures.mjs <folder of @iconify-json/fluent-emoji-flat>");
    process.exit(2);
}
const set = JSON.parse(fs.readFileSync(path.join(packageDir, "icons.json"), "utf8"));
const info = JSON.parse(fs.readFileSync(path.join(packageDir, "info.json"), "utf8"));
const table = JSON.parse(fs.readFileSync(path.join(here, "pictures.json"), "utf8"));
const palette = JSON.parse(fs.readFileSync(path.join(repo, "tools", "ui", "palette.json"), "utf8"));

const uiDir = path.join(repo, "assets", "ui", "Pictures");
const resDir = path.join(repo, "assets", "Resources");
fs.mkdirSync(uiDir, { recursive: true });
fs.mkdirSync(resDir, { recursive: true });

const colour = (name) => {
    const c = palette[name] ?? name;
    if (!/^#[0-9A-Fa-f]{6}([0-9A-Fa-f]{2})?$/.test(c)) throw new Error(`not a colour: ${name}`);
    return c.slice(0, 7);
};

// The body of a set picture (aliases followed), its ids made unique with
// `prefix` so that several pictures can share one file.
function body(name, prefix = "") {
    let entry = set.icons[name];
    let guard = 0;
    while (!entry && set.aliases?.[name] && guard++ < 8) {
        name = set.aliases[name].parent;
        entry = set.icons[name];
    }
    if (!entry) throw new Error(`the set has no picture "${name}"`);
    let b = entry.body;
    if (prefix) {
        b = b.replace(/id="([^"]+)"/g, `id="${prefix}$1"`)
             .replace(/url\(#([^)]+)\)/g, `url(#${prefix}$1)`)
             .replace(/href="#([^"]+)"/g, `href="#${prefix}$1"`);
    }
    return b;
}

const written = [];
function write(dir, name, svg) {
    const file = path.join(dir, `${name}.svg`);
    fs.writeFileSync(file, svg);
    written.push(path.relative(repo, file));
}

// One set picture at 128 × 128 (its natural size in the game; it is drawn
// again at whatever size it is shown).
function single(name, source) {
    return `<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 32 32">${body(source)}</svg>\n`;
}

// A set picture placed at (x, y) with a side of `size` pixels.
function placed(source, x, y, size, prefix, opacity = 1) {
    const s = size / 32;
    const op = opacity < 1 ? ` opacity="${opacity}"` : "";
    return `<g transform="translate(${x} ${y}) scale(${s})"${op}>${body(source, prefix)}</g>`;
}

// A soft card: a diagonal gradient between two palette colours, a white glow
// behind the pictures, the pictures on top.
function composedCard(layout) {
    const [w, h] = layout.size;
    const [c0, c1] = layout.colors.map(colour);
    const r = Math.round(Math.min(w, h) * 0.1);
    let out = `<svg xmlns="http://www.w3.org/2000/svg" width="${w}" height="${h}" viewBox="0 0 ${w} ${h}">`;
    out += `<defs><linearGradient id="bg" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="${c0}"/><stop offset="1" stop-color="${c1}"/></linearGradient></defs>`;
    out += `<rect width="${w}" height="${h}" rx="${r}" fill="url(#bg)"/>`;
    out += `<ellipse cx="${w / 2}" cy="${h * 0.58}" rx="${w * 0.38}" ry="${h * 0.34}" fill="#FFFFFF" fill-opacity="0.55"/>`;
    out += `<ellipse cx="${w * 0.12}" cy="${h * 0.15}" rx="${w * 0.16}" ry="${w * 0.16}" fill="#FFFFFF" fill-opacity="0.25"/>`;
    layout.icons.forEach(([source, x, y, size], i) => { out += placed(source, x, y, size, `p${i}_`); });
    return out + "</svg>\n";
}

// The main screen's background: warm cream from top to bottom, two soft
// blobs of the brand and accent colours, and a faint scatter of garments.
function background(layout) {
    const [w, h] = layout.size;
    let out = `<svg xmlns="http://www.w3.org/2000/svg" width="${w}" height="${h}" viewBox="0 0 ${w} ${h}">`;
    out += `<defs><linearGradient id="bg" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="${colour("cream")}"/><stop offset="1" stop-color="${colour("creamDeep")}"/></linearGradient></defs>`;
    out += `<rect width="${w}" height="${h}" fill="url(#bg)"/>`;
    out += `<circle cx="${w * 0.95}" cy="${h * 0.12}" r="${w * 0.42}" fill="${colour("brandSoft")}" fill-opacity="0.7"/>`;
    out += `<circle cx="${w * 0.02}" cy="${h * 0.62}" r="${w * 0.38}" fill="${colour("accentSoft")}" fill-opacity="0.8"/>`;
    out += `<circle cx="${w * 0.85}" cy="${h * 0.9}" r="${w * 0.3}" fill="${colour("brandSoft")}" fill-opacity="0.5"/>`;
    const scatter = ["t-shirt", "dress", "scarf", "jeans", "coat", "ballet-shoes", "kimono", "running-shirt"];
    let k = 0;
    for (let row = 0; row < 9; ++row) {
        for (let col = 0; col < 4; ++col) {
            const x = 60 + col * 270 + (row % 2) * 135;
            const y = 230 + row * 190;
            if (x > w - 100) continue;
            out += placed(scatter[k % scatter.length], x, y, 92, `s${k}_`, 0.09);
            ++k;
        }
    }
    return out + "</svg>\n";
}

// White shapes that the templates tint and slice.
function shapes() {
    const rr = (size, radius) =>
        `<svg xmlns="http://www.w3.org/2000/svg" width="${size}" height="${size}" viewBox="0 0 ${size} ${size}"><rect width="${size}" height="${size}" rx="${radius}" fill="#FFFFFF"/></svg>\n`;
    write(uiDir, "RoundRect", rr(96, 30));
    write(uiDir, "RoundRectSmall", rr(48, 14));
    // The rival tags of the challenge screen: beaten, selected, any other.
    const tag = (fill, edge) =>
        `<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96"><rect x="2" y="2" width="92" height="92" rx="26" fill="${colour(fill)}" stroke="${colour(edge)}" stroke-width="4"/></svg>\n`;
    write(uiDir, "EnemyTagDefeated", tag("lockedSoft", "locked"));
    write(uiDir, "EnemyTagSelected", tag("accentSoft", "accent"));
    write(uiDir, "EnemyTagOther", tag("card", "cardEdge"));
    // The round badge a thrown garment flies on: each side's colour round a white centre.
    const ring = (edge) =>
        `<svg xmlns="http://www.w3.org/2000/svg" width="132" height="132" viewBox="0 0 132 132"><circle cx="66" cy="66" r="66" fill="${colour(edge)}"/><circle cx="66" cy="66" r="56" fill="#FFFFFF"/></svg>\n`;
    write(uiDir, "BulletRing", ring("brand"));
    write(uiDir, "EnemyBulletRing", ring("badge"));
    write(uiDir, "Circle", `<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64"><circle cx="32" cy="32" r="32" fill="#FFFFFF"/></svg>\n`);
    // A soft shadow: rounded rectangles of falling opacity, sliced 48 px in.
    let shadow = `<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">`;
    for (let i = 0; i < 8; ++i) {
        const inset = i * 2;
        shadow += `<rect x="${inset}" y="${inset}" width="${128 - 2 * inset}" height="${128 - 2 * inset}" rx="${40 - i * 1.5}" fill="#FFFFFF" fill-opacity="0.09"/>`;
    }
    write(uiDir, "SoftShadow", shadow + "</svg>\n");
    // The top half of a button a little lighter.
    write(uiDir, "Gloss", `<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96"><defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FFFFFF" stop-opacity="0.35"/><stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></linearGradient></defs><rect width="96" height="60" rx="30" fill="url(#g)"/></svg>\n`);
}

for (const [name, source] of Object.entries(table.resources)) write(resDir, name, single(name, source));
for (const [name, source] of Object.entries(table.ui)) write(uiDir, name, single(name, source));
for (const [name, layout] of Object.entries(table.composed))
    write(uiDir, name, layout.kind === "background" ? background(layout) : composedCard(layout));
shapes();

// Named sprite atlases: a JSON map of sprite names to the pictures above,
// asked for by (atlas, sprite) (the research cards take their bonus pictures
// by picture id this way).
for (const [atlas, sprites] of Object.entries(table.atlases ?? {})) {
    for (const picture of Object.values(sprites))
        if (!(picture in table.ui) && !(picture in table.composed))
            throw new Error(`atlas ${atlas}: no picture "${picture}"`);
    const file = path.join(uiDir, `${atlas}.atlas`);
    fs.writeFileSync(file, JSON.stringify({ sprites }, null, 2) + "\n");
    written.push(path.relative(repo, file));
}

const licence = `The pictures in this folder named in tools/pictures/pictures.json come from
${info.name} by ${info.author.name} (${info.author.url}),
under the ${info.license.title} licence:

MIT License

Copyright (c) Microsoft Corporation.

Permission is hereby granted, free of charge, to any person obtaining a copy
of this software and associated documentation files (the "Software"), to deal
in the Software without restriction, including without limitation the rights
to use, copy, modify, merge, publish, distribute, sublicense, and/or sell
copies of the Software, and to permit persons to whom the Software is
furnished to do so, subject to the following conditions:

The above copyright notice and this permission notice shall be included in all
copies or substantial portions of the Software.

THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR
IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY,
FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE
AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER
LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM,
OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE
SOFTWARE.
`;
fs.writeFileSync(path.join(uiDir, "FluentEmojiLicence.txt"), licence);
fs.writeFileSync(path.join(resDir, "FluentEmojiLicence.txt"), licence);
console.log(`wrote ${written.length} pictures and the licence`);
