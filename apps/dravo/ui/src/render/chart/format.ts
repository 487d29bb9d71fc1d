// Number texts of chart labels and axes, and the text width estimate the
// renderer lays out with (it never measures real text).

function generalForm(v: number): string {
  if (!Number.isFinite(v)) return "#NUM!";
  if (v === 0) return "0";
  const a = Math.abs(v);
  if (a >= 1e11 || a < 1e-9) {
    const [m, e] = v.toExponential(2).split("e");
    const exp = Number(e);
    return `${m}E${exp < 0 ? "-" : "+"}${String(Math.abs(exp)).padStart(2, "0")}`;
  }
  if (Number.isInteger(v)) return String(v);
  const text = v.toPrecision(10);
  if (!text.includes("e")) return text.includes(".") ? text.replace(/\.?0+$/, "") : text;
  // toPrecision used exponent form (small magnitudes); go positional.
  const n = Number(text);
  let s = n.toFixed(Math.max(0, Math.min(100, 9 - Math.floor(Math.log10(a)))));
  if (s.includes(".")) s = s.replace(/0+$/, "").replace(/\.$/, "");
  return s === "-0" ? "0" : s;
}

function groupThousands(digits: string): string {
  let out = "";
  for (let i = 0; i < digits.length; i++) {
    if (i > 0 && (digits.length - i) % 3 === 0) out += ",";
    out += digits[i];
  }
  return out;
}

/** A number as text under a chart number format code (a small subset; anything else is the general form). */
export function formatChartNumber(value: number, code?: string | null): string {
  const trimmed = (code ?? "").trim();
  if (trimmed === "" || trimmed.toLowerCase() === "general") return generalForm(value);
  const bare = trimmed.replace(/"[^"]*"/g, "").replace(/\\./g, "");
  const m = /^(0|#,##0)(?:\.(0+))?(%)?$/.exec(bare);
  if (!m || !Number.isFinite(value)) return generalForm(value);
  const decimals = m[2]?.length ?? 0;
  const v = m[3] ? value * 100 : value;
  const fixed = Math.abs(v).toFixed(decimals);
  const [intPart, frac] = fixed.split(".");
  let text = m[1] === "#,##0" ? groupThousands(intPart) : intPart;
  if (frac !== undefined) text += "." + frac;
  if (v < 0 && /[1-9]/.test(fixed)) text = "-" + text;
  return text + (m[3] ? "%" : "");
}

const narrow = new Set([".", ",", ":", ";", "'", "!", "|", "i", "l"]);

/** An estimate of a text's width in px at `size` px. */
export function estimateTextWidth(text: string, size: number, bold = false): number {
  let em = 0;
  for (const ch of text) {
    if (ch === " ") em += 0.226;
    else if (ch >= "0" && ch <= "9") em += 0.507;
    else if (ch >= "A" && ch <= "Z") em += 0.58;
    else if (narrow.has(ch)) em += 0.25;
    else em += 0.48;
  }
  return em * size * (bold ? 1.05 : 1);
}
