#!/usr/bin/env node
// Picks the game's pictures out of the Fluent Emoji "flat" set and writes
// them as SVG files into assets/, together with the set's licence, the few
// shapes of our own that the panels slice (rounded rectangles, circle, soft
// shadow), the pictures of our own where the set has none (bolts of cloth,
// a sweater, a jacket, trousers) and the composed pictures (background, home picture, chapter and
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
import { solidDashes } from "./dashes.mjs";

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
    // The game's rasterizer draws dashed strokes unreliably: dashes go out as geometry.
    fs.writeFileSync(file, solidDashes(svg));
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
// behind the pictures, the pictures on top; the corners stay plain (a pale
// spot there reads as a stain beside a small picture).
function composedCard(layout) {
    const [w, h] = layout.size;
    const [c0, c1] = layout.colors.map(colour);
    const r = Math.round(Math.min(w, h) * 0.1);
    let out = `<svg xmlns="http://www.w3.org/2000/svg" width="${w}" height="${h}" viewBox="0 0 ${w} ${h}">`;
    out += `<defs><linearGradient id="bg" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="${c0}"/><stop offset="1" stop-color="${c1}"/></linearGradient></defs>`;
    out += `<rect width="${w}" height="${h}" rx="${r}" fill="url(#bg)"/>`;
    out += `<ellipse cx="${w / 2}" cy="${h * 0.58}" rx="${w * 0.38}" ry="${h * 0.34}" fill="#FFFFFF" fill-opacity="0.55"/>`;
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

// Pictures of our own where the set has none, drawn on the set's 32 × 32
// grid in its flat style: bolts of cloth (a roll with its loose end) in a
// material's colours and weave, and three garments.
function bolt(roll) {
    const [fill, shade, light] = roll.colors;
    let b = `<path d="M5 21.5h19.5l4 7.5H9z" fill="${light}"/>`;
    b += `<rect x="4" y="7.5" width="20" height="15" fill="${fill}"/>`;
    b += `<ellipse cx="4" cy="15" rx="3" ry="7.5" fill="${fill}"/>`;
    if (roll.weave === "mesh") {
        for (let x = 6; x < 24; x += 3) b += `<path d="M${x} 7.5v15" stroke="${shade}" stroke-width=".6" opacity=".7"/>`;
        for (let y = 10; y < 22; y += 3) b += `<path d="M3 ${y}h21" stroke="${shade}" stroke-width=".6" opacity=".7"/>`;
        b += `<path d="M11 24l3 5M17 24l3 5M8 25.5h18" stroke="${shade}" stroke-width=".6" opacity=".7"/>`;
    } else if (roll.weave === "sheen") {
        b += `<path d="M4 11.5c6-2.2 13-2.2 20 0v2.2c-7-2.2-14-2.2-20 0z" fill="#FFFFFF" opacity=".6"/>`;
        b += `<path d="M7 24.5c6 1.4 12 1.4 19 0l.8 1.6c-7 1.4-13 1.4-19 0z" fill="#FFFFFF" opacity=".55"/>`;
    } else if (roll.weave === "stitch") {
        b += `<path d="M4 9.5h20M4 20.5h20" stroke="${light}" stroke-width=".8" stroke-dasharray="1.6 1.2"/>`;
        b += `<path d="M9 27.5h17" stroke="${shade}" stroke-width=".8" stroke-dasharray="1.6 1.2"/>`;
    } else {
        b += `<rect x="4" y="9.5" width="20" height="2" fill="${light}" opacity=".7"/>`;
        b += `<path d="M4 16h20M4 19h20" stroke="${shade}" stroke-width=".5" opacity=".5"/>`;
    }
    b += `<ellipse cx="24" cy="15" rx="3.5" ry="7.5" fill="${shade}"/>`;
    b += `<ellipse cx="24" cy="15" rx="2" ry="4.3" fill="none" stroke="${fill}" stroke-width=".8"/>`;
    b += `<ellipse cx="24" cy="15" rx=".7" ry="1.6" fill="${fill}"/>`;
    if (roll.extra === "cottonBoll") {
        // A cotton boll on the roll: white puffs over green sepals.
        b += `<path d="M3.5 9.5l2.5-4 2.5 3.5 2.5-3.5 2 4-3 3h-4z" fill="#62A84F"/>`;
        for (const [cx, cy, r] of [[6, 5.5, 2.6], [11, 5.5, 2.6], [8.5, 3, 2.4], [8.5, 7.2, 2.6]])
            b += `<circle cx="${cx}" cy="${cy}" r="${r}" fill="#FFFFFF" stroke="#D9D2C5" stroke-width=".4"/>`;
    } else if (roll.extra === "spool") {
        // A spool of the same fibre on the roll.
        b += `<rect x="4" y="1" width="9" height="1.6" rx=".6" fill="#B98552"/>`;
        b += `<rect x="4" y="8.4" width="9" height="1.6" rx=".6" fill="#B98552"/>`;
        b += `<rect x="5" y="2.6" width="7" height="5.8" fill="${fill}"/>`;
        b += `<path d="M5 4l7-1M5 6l7-1M5 8l7-1" stroke="${light}" stroke-width=".5"/>`;
    }
    return b;
}

function sweater(c) {
    const [fill, shade, light] = c;
    let b = `<path d="M11 4h10l8 5-2 15h-3.5V28h-15V24H5L3 9z" fill="${fill}"/>`;
    b += `<path d="M12 4c1 2.6 2.4 3.6 4 3.6S19 6.6 20 4z" fill="${shade}"/>`;
    b += `<path d="M8.5 24h15v4h-15zM3 22.5h3.5v2H3zM25.5 22.5H29v2h-3.5z" fill="${shade}"/>`;
    for (let x = 10; x <= 22; x += 2.4)
        b += `<path d="M${x} 25v2.5" stroke="${fill}" stroke-width=".5"/>`;
    // The knit: a band of small chevrons across the chest.
    for (let x = 10; x < 22; x += 2.4)
        b += `<path d="M${x} 13l1.2 1.4 1.2-1.4M${x} 16l1.2 1.4 1.2-1.4" fill="none" stroke="${light}" stroke-width=".7"/>`;
    return b;
}

function jacket(c) {
    const [fill, shade, light] = c;
    let b = `<path d="M11 4h10l7 4 1.5 16H25v4H7v-4H2.5L4 8z" fill="${fill}"/>`;
    b += `<path d="M11 4l5 6 5-6 2 1.5-4 9-3-4-3 4-4-9z" fill="${shade}"/>`;
    b += `<path d="M16 10v18" stroke="#D8D8D8" stroke-width=".9"/>`;
    b += `<path d="M15.2 12h1.6M15.2 15h1.6M15.2 18h1.6M15.2 21h1.6M15.2 24h1.6" stroke="#9B9B9B" stroke-width=".5"/>`;
    b += `<path d="M7 24h18v4H7z" fill="${shade}"/>`;
    b += `<path d="M6 9l-1 6M26 9l1 6" stroke="${light}" stroke-width=".9" opacity=".8"/>`;
    b += `<rect x="19" y="17" width="4" height=".9" fill="${light}"/>`;
    return b;
}

function trousers(c) {
    const [fill, shade, light] = c;
    let b = `<path d="M9 2h14l1.5 27h-6L16 11l-2.5 18h-6z" fill="${fill}"/>`;
    b += `<path d="M9 2h14v3H9z" fill="${shade}"/>`;
    b += `<path d="M12 2v3M20 2v3" stroke="${fill}" stroke-width=".8"/>`;
    b += `<path d="M16 5v6" stroke="${shade}" stroke-width=".8"/>`;
    b += `<path d="M11 7l-1.3 21M21 7l1.3 21" stroke="${light}" stroke-width=".8" opacity=".7"/>`;
    b += `<path d="M7.5 27h6M18.5 27h6" stroke="${shade}" stroke-width="1"/>`;
    return b;
}

const drawOwn = { bolt, sweater, jacket, trousers };
// The shapes of a drawing of our own, in the set's 32 × 32 box.
function ownBody(entry) {
    const draw = drawOwn[entry.kind];
    if (!draw) throw new Error(`no drawing of our own called "${entry.kind}"`);
    return entry.kind === "bolt" ? draw(entry) : draw(entry.colors);
}
function ownPicture(entry) {
    return `<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 32 32">${ownBody(entry)}</svg>\n`;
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
    // The research boost offer, which shakes turned a few degrees: drawn whole
    // (nine slices turned one by one leave seams between them) at its size,
    // with a transparent margin and an edge that fades over three pixels, so
    // that its turned edge stays soft where the turn samples it.
    let turned = `<svg xmlns="http://www.w3.org/2000/svg" width="460" height="130" viewBox="0 0 460 130">`;
    for (const [inset, opacity] of [[1, 0.35], [2.5, 0.6], [4, 1]])
        turned += `<rect x="${inset}" y="${inset}" width="${460 - 2 * inset}" height="${130 - 2 * inset}" rx="${34 - inset}" fill="#FFFFFF"${opacity < 1 ? ` fill-opacity="${opacity}"` : ""}/>`;
    write(uiDir, "TurnedButton", turned + "</svg>\n");
    // The top half of a button a little lighter.
    write(uiDir, "Gloss", `<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96"><defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FFFFFF" stop-opacity="0.35"/><stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></linearGradient></defs><rect width="96" height="60" rx="30" fill="url(#g)"/></svg>\n`);
}

// A table entry is a set picture's name or a drawing of our own ({"kind": ...}).
const picture = (name, source) => (typeof source === "string" ? single(name, source) : ownPicture(source));
for (const [name, source] of Object.entries(table.resources)) write(resDir, name, picture(name, source));
for (const [name, source] of Object.entries(table.ui)) write(uiDir, name, picture(name, source));

// The design stages of a garment, from the sketch to the finished piece: the
// picture of a garment with k designs unlocked (k = 0 the bare sketch; the
// shipped table has four designs a garment, so five pictures, and the last
// one stands for every later stage). Each stands on a soft floor shadow.
function recolour(b, fill, extra = "") {
    return b.replace(/fill="(?!none)[^"]*"/g, `fill="${fill}"${extra}`);
}
// A garment's picture (a set picture or a drawing of our own), its ids made unique with `prefix`.
function garmentBody(source, prefix) {
    return typeof source === "string" ? body(source, prefix) : ownBody(source);
}
// What a design adds to its garment's picture where a plain one would not
// read as it (the striped T-shirt is the first T-shirt design): stripes
// across a rectangle of the garment, on the set's 32 × 32 grid.
function marks(look) {
    if (!look?.stripes) return "";
    const [x0, x1, y0, y1, count] = look.stripes;
    const step = (y1 - y0) / count;
    let out = "";
    for (let i = 0; i < count; ++i)
        out += `<rect x="${x0}" y="${+(y0 + i * step).toFixed(2)}" width="${x1 - x0}" height="${+(step / 2).toFixed(2)}" fill="${look.color ?? "#FFFFFF"}"/>`;
    return out;
}
function garmentStage(source, stage, prefix, looks = {}) {
    const b = garmentBody(source, prefix);
    const main = (b.match(/fill="(#[0-9A-Fa-f]{3,8})"/) ?? [null, colour("brand")])[1];
    const placeAt = (inner, opacity = 1) =>
        `<g transform="translate(12 8) scale(3.25)"${opacity < 1 ? ` opacity="${opacity}"` : ""}>${inner}</g>`;
    let out = `<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">`;
    out += `<ellipse cx="64" cy="118" rx="40" ry="7" fill="${colour("ink")}" fill-opacity="0.14"/>`;
    const sketch = recolour(garmentBody(source, `${prefix}k`), "#FFFFFF", ` stroke="${colour("locked")}" stroke-width="0.45" stroke-dasharray="1.1 0.7"`);
    const flat = recolour(garmentBody(source, `${prefix}f`), main, ` stroke="${colour("ink")}" stroke-opacity="0.35" stroke-width="0.35"`);
    if (stage === 0) out += placeAt(sketch);
    else if (stage === 1) out += placeAt(flat + marks(looks[stage]));
    else if (stage === 2) out += placeAt(flat) + placeAt(b, 0.6);
    else out += placeAt(b);
    if (stage >= 4) {
        out += placed("sparkles", 88, 4, 36, `${prefix}sp_`);
        out += placed("glowing-star", 6, 10, 26, `${prefix}st_`);
    }
    return out + "</svg>\n";
}
for (const [n, source] of Object.entries(table.resources)) {
    const m = /^ClothImage(\d+)$/.exec(n);
    if (!m) continue;
    for (let k = 0; k <= (table.designStages ?? 4); ++k)
        write(uiDir, `DesignCloth${m[1]}_${k}`, garmentStage(source, k, `c${m[1]}_${k}_`, table.designLooks?.[n]));
}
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
