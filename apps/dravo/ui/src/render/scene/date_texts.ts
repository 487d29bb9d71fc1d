// The texts a date field shows for a moment: the 14 date and time formats
// a slide's date field can name, in the two forms the page writes them in.

/** The texts of the date formats 0 to 13 for a moment, in "de-DE" or "en-US". */
export function dateTexts(locale: "de-DE" | "en-US", moment: Date): Record<string, string> {
  const f = (o: Intl.DateTimeFormatOptions) => new Intl.DateTimeFormat(locale, o).format(moment);
  const noStop = (s: string) => s.replace(/\.$/u, "");
  const day = f({ day: "numeric" });
  const shortMonth = noStop(f({ month: "short" }));
  const year2 = f({ year: "2-digit" });
  const date = { year: "numeric", month: "numeric", day: "numeric" } as const;
  const texts = [
    f(date),
    f(date),
    f({ weekday: "long", day: "numeric", month: "long", year: "numeric" }),
    locale === "en-US"
      ? `${day} ${f({ month: "long" })} ${f({ year: "numeric" })}`
      : f({ year: "numeric", month: "long", day: "numeric" }),
    f({ year: "numeric", month: "long", day: "numeric" }),
    `${day}-${shortMonth}-${year2}`,
    f({ month: "long", year: "2-digit" }),
    `${shortMonth}-${year2}`,
    f({ ...date, hour: "numeric", minute: "2-digit" }),
    f({ ...date, hour: "numeric", minute: "2-digit", second: "2-digit" }),
    f({ hour: "numeric", minute: "2-digit", hourCycle: "h23" }),
    f({ hour: "numeric", minute: "2-digit", second: "2-digit", hourCycle: "h23" }),
    f({ hour: "numeric", minute: "2-digit", hour12: true }),
    f({ hour: "numeric", minute: "2-digit", second: "2-digit", hour12: true }),
  ];
  return Object.fromEntries(texts.map((t, i) => [String(i), t]));
}
