#!/usr/bin/env node
// Dashed outlines drawn as plain geometry.
//
// SDL_image's SVG rasterizer strokes the last dash of every dashed outline
// with join data it never worked out (memory left over from earlier
// drawings), so a dashed sketch comes out right at one size and as a solid
// block of the outline colour at another, depending on what was drawn before.
// Undashed strokes are drawn soundly, so every `stroke-dasharray` in a picture
// is replaced here by the dashes themselves: the shape keeps its fill with no
// stroke, and a second path carries the dashes as short undashed pieces in
// the same stroke colour and width.
//
// pick-pictures.mjs passes every picture it writes through `solidDashes`.
// Run alone, it rewrites the given SVG files in place:
//
//   node tools/pictures/dashes.mjs assets/ui/Pictures/DesignCloth1_0.svg ...
import fs from "node:fs";
import { fileURLToPath } from "node:url";

const CURVE_STEPS = 16;

function tokens(d) {
    const out = [];
    const re = /([MmLlHhVvCcSsQqTtAaZz])|([-+]?(?:\d*\.\d+|\d+\.?)(?:[eE][-+]?\d+)?)/g;
    let m;
    while ((m = re.exec(d))) out.push(m[1] ? { cmd: m[1] } : { num: parseFloat(m[2]) });
    return out;
}

// Arc flags may be written run together ("0 0 01.5 2"): read them one digit at a time.
function reader(list) {
    let i = 0;
    return {
        more: () => i < list.length && list[i].num !== undefined,
        cmd: () => (i < list.length && list[i].cmd ? list[i++].cmd : null),
        num: () => {
            if (i >= list.length || list[i].num === undefined) throw new Error("path: number expected");
            return list[i++].num;
        },
        flag() {
            const t = list[i];
            if (!t || t.num === undefined) throw new Error("path: flag expected");
            const s = String(t.num);
            if (s === "0" || s === "1") { ++i; return t.num; }
            // "01.5" was read as 1.5: the flag is its first digit.
            throw new Error("path: run-together arc flags are not supported");
        },
    };
}

function arcPoints(x1, y1, rx, ry, phi, large, sweep, x2, y2) {
    if (rx === 0 || ry === 0) return [[x2, y2]];
    rx = Math.abs(rx); ry = Math.abs(ry);
    const c = Math.cos(phi), s = Math.sin(phi);
    const dx = (x1 - x2) / 2, dy = (y1 - y2) / 2;
    const xp = c * dx + s * dy, yp = -s * dx + c * dy;
    const lambda = (xp * xp) / (rx * rx) + (yp * yp) / (ry * ry);
    if (lambda > 1) { rx *= Math.sqrt(lambda); ry *= Math.sqrt(lambda); }
    const num = rx * rx * ry * ry - rx * rx * yp * yp - ry * ry * xp * xp;
    const den = rx * rx * yp * yp + ry * ry * xp * xp;
    let k = Math.sqrt(Math.max(0, num / den));
    if (large === sweep) k = -k;
    const cxp = (k * rx * yp) / ry, cyp = (-k * ry * xp) / rx;
    const cx = c * cxp - s * cyp + (x1 + x2) / 2, cy = s * cxp + c * cyp + (y1 + y2) / 2;
    const angle = (ux, uy, vx, vy) => Math.atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    const t1 = angle(1, 0, (xp - cxp) / rx, (yp - cyp) / ry);
    let dt = angle((xp - cxp) / rx, (yp - cyp) / ry, (-xp - cxp) / rx, (-yp - cyp) / ry);
    if (!sweep && dt > 0) dt -= 2 * Math.PI;
    if (sweep && dt < 0) dt += 2 * Math.PI;
    const pts = [];
    for (let n = 1; n <= CURVE_STEPS; ++n) {
        const t = t1 + (dt * n) / CURVE_STEPS;
        const ex = rx * Math.cos(t), ey = ry * Math.sin(t);
        pts.push([c * ex - s * ey + cx, s * ex + c * ey + cy]);
    }
    pts[pts.length - 1] = [x2, y2];
    return pts;
}

// The outline of path data `d` as polylines, one a subpath, curves in short steps.
export function flatten(d) {
    const r = reader(tokens(d));
    const subpaths = [];
    let cur = null;
    let x = 0, y = 0, sx = 0, sy = 0, cx2 = 0, cy2 = 0, qx = 0, qy = 0, last = "";
    const lineTo = (nx, ny) => { cur.points.push([nx, ny]); x = nx; y = ny; };
    const cubic = (ax, ay, bx, by, ex, ey) => {
        for (let n = 1; n <= CURVE_STEPS; ++n) {
            const t = n / CURVE_STEPS, u = 1 - t;
            cur.points.push([u * u * u * x + 3 * u * u * t * ax + 3 * u * t * t * bx + t * t * t * ex,
                             u * u * u * y + 3 * u * u * t * ay + 3 * u * t * t * by + t * t * t * ey]);
        }
        cx2 = bx; cy2 = by; x = ex; y = ey;
    };
    const quad = (ax, ay, ex, ey) => {
        for (let n = 1; n <= CURVE_STEPS; ++n) {
            const t = n / CURVE_STEPS, u = 1 - t;
            cur.points.push([u * u * x + 2 * u * t * ax + t * t * ex, u * u * y + 2 * u * t * ay + t * t * ey]);
        }
        qx = ax; qy = ay; x = ex; y = ey;
    };
    let cmd = r.cmd();
    if (!cmd) return subpaths;
    for (;;) {
        const rel = cmd === cmd.toLowerCase();
        const C = cmd.toUpperCase();
        const ox = rel ? x : 0, oy = rel ? y : 0;
        if (C === "Z") {
            if (cur) { cur.closed = true; x = sx; y = sy; }
            cur = null;
        } else {
            if (C !== "M" && !cur) { cur = { points: [[x, y]], closed: false }; subpaths.push(cur); }
            if (C === "M") {
                const nx = ox + r.num(), ny = oy + r.num();
                cur = { points: [[nx, ny]], closed: false };
                subpaths.push(cur);
                x = sx = nx; y = sy = ny;
            } else if (C === "L") lineTo(ox + r.num(), oy + r.num());
            else if (C === "H") lineTo(ox + r.num(), y);
            else if (C === "V") lineTo(x, oy + r.num());
            else if (C === "C") {
                const a = [ox + r.num(), oy + r.num()], b = [ox + r.num(), oy + r.num()], e = [ox + r.num(), oy + r.num()];
                cubic(a[0], a[1], b[0], b[1], e[0], e[1]);
            } else if (C === "S") {
                const a = "CS".includes(last) ? [2 * x - cx2, 2 * y - cy2] : [x, y];
                const b = [ox + r.num(), oy + r.num()], e = [ox + r.num(), oy + r.num()];
                cubic(a[0], a[1], b[0], b[1], e[0], e[1]);
            } else if (C === "Q") {
                const a = [ox + r.num(), oy + r.num()], e = [ox + r.num(), oy + r.num()];
                quad(a[0], a[1], e[0], e[1]);
            } else if (C === "T") {
                const a = "QT".includes(last) ? [2 * x - qx, 2 * y - qy] : [x, y];
                quad(a[0], a[1], ox + r.num(), oy + r.num());
            } else if (C === "A") {
                const rx = r.num(), ry = r.num(), rot = (r.num() * Math.PI) / 180;
                const large = r.flag(), sweep = r.flag();
                const ex = ox + r.num(), ey = oy + r.num();
                for (const p of arcPoints(x, y, rx, ry, rot, large, sweep, ex, ey)) cur.points.push(p);
                x = ex; y = ey;
            } else throw new Error(`path: unknown command ${cmd}`);
        }
        last = C;
        if (C !== "Z" && r.more()) {
            if (C === "M") cmd = rel ? "l" : "L";  // further pairs after a move are lines
            continue;
        }
        cmd = r.cmd();
        if (!cmd) break;
    }
    return subpaths;
}

// The dashes of a polyline: the pattern starts afresh on each subpath.
export function dashPieces(subpaths, pattern) {
    const pieces = [];
    const pat = pattern.length % 2 ? pattern.concat(pattern) : pattern;
    if (!(pat.reduce((a, b) => a + b, 0) > 0)) return subpaths.map((s) => s.points);
    for (const sub of subpaths) {
        const pts = sub.closed ? sub.points.concat([sub.points[0]]) : sub.points;
        let idx = 0, left = pat[0], on = true;
        let piece = [pts[0]];
        for (let i = 1; i < pts.length; ++i) {
            let [ax, ay] = pts[i - 1];
            const [bx, by] = pts[i];
            let len = Math.hypot(bx - ax, by - ay);
            while (len > left) {
                const t = left / len;
                const px = ax + (bx - ax) * t, py = ay + (by - ay) * t;
                if (on) { piece.push([px, py]); pieces.push(piece); }
                piece = [[px, py]];
                ax = px; ay = py; len -= left;
                on = !on;
                idx = (idx + 1) % pat.length;
                left = pat[idx];
            }
            left -= len;
            piece.push([bx, by]);
        }
        if (on && piece.length > 1) pieces.push(piece);
    }
    return pieces;
}

const fmt = (v) => {
    const s = (Math.round(v * 1000) / 1000).toString();
    return s === "-0" ? "0" : s;
};
function piecesToPath(pieces) {
    return pieces.map((p) => "M" + p.map(([px, py]) => `${fmt(px)} ${fmt(py)}`).join("L")).join("");
}

function attrs(tag) {
    const out = [];
    const re = /([a-zA-Z:-]+)="([^"]*)"/g;
    let m;
    while ((m = re.exec(tag))) out.push([m[1], m[2]]);
    return out;
}
const STROKE_ONLY = new Set(["stroke-dasharray", "stroke-dashoffset"]);
const STROKE_KEEP = /^(stroke|stroke-width|stroke-opacity|stroke-linecap|stroke-linejoin|stroke-miterlimit|opacity|transform)$/;

// Every dashed <path> or <rect> of `svg` as its fill plus its dashes in plain strokes.
export function solidDashes(svg) {
    return svg.replace(/<(path|rect)\s([^>]*?)\/>/g, (whole, kind, inner) => {
        const list = attrs(inner);
        const get = (n) => list.find(([k]) => k === n)?.[1];
        const dash = get("stroke-dasharray");
        if (!dash || dash === "none") return whole;
        const pattern = dash.split(/[\s,]+/).filter(Boolean).map(Number);
        if (Number(get("stroke-dashoffset") ?? 0) !== 0) throw new Error("dashes: an offset is not supported");
        let d = get("d");
        if (kind === "rect") {
            if (get("rx") || get("ry")) throw new Error("dashes: rounded rectangles are not supported");
            const x = Number(get("x") ?? 0), y = Number(get("y") ?? 0), w = Number(get("width")), h = Number(get("height"));
            d = `M${x} ${y}h${w}v${h}h${-w}z`;
        }
        const shapeAttrs = list.filter(([k]) => !k.startsWith("stroke") && !STROKE_ONLY.has(k))
                               .map(([k, v]) => ` ${k}="${v}"`).join("");
        const shape = `<${kind}${shapeAttrs} stroke="none"/>`;
        const strokeAttrs = list.filter(([k]) => STROKE_KEEP.test(k)).map(([k, v]) => ` ${k}="${v}"`).join("");
        const dashes = `<path fill="none"${strokeAttrs} d="${piecesToPath(dashPieces(flatten(d), pattern))}"/>`;
        return shape + dashes;
    });
}

if (process.argv[1] && fileURLToPath(import.meta.url) === process.argv[1]) {
    for (const file of process.argv.slice(2)) {
        const before = fs.readFileSync(file, "utf8");
        const after = solidDashes(before);
        if (after !== before) fs.writeFileSync(file, after);
    }
}
