// The console timers and the rehearsal record under a given clock.
import { describe, expect, it } from "vitest";

import {
  consoleSlideChanged, elapsedMs, formatClock, leaveSlide, rehearsalSlideMs, rehearsalTotalMs, repeatSlide, resetConsole,
  slideMs, startConsole, startRehearsal, toggleRehearsalPause, togglePause,
} from "./timing";

describe("clock text", () => {
  it.each([[0, "00:00"], [59999, "00:59"], [61000, "01:01"], [3599000, "59:59"], [3600000, "1:00:00"], [36125000, "10:02:05"], [-5, "00:00"]])("%s ms → %s", (ms, text) => {
    expect(formatClock(ms)).toBe(text);
  });
});

describe("console timers", () => {
  it("a 30 s pause on slide 2 lowers both timers; a slide change while paused restarts the slide timer, still paused", () => {
    let r = startConsole(0);
    r = consoleSlideChanged(r, 10_000); // slide 2
    r = togglePause(r, 20_000);
    r = togglePause(r, 50_000);
    expect([elapsedMs(r, 60_000), slideMs(r, 60_000)]).toEqual([30_000, 20_000]);
    r = togglePause(r, 60_000);
    r = consoleSlideChanged(r, 70_000); // slide 3 while paused
    expect([elapsedMs(r, 90_000), slideMs(r, 90_000)]).toEqual([30_000, 0]);
    r = togglePause(r, 100_000);
    expect([elapsedMs(r, 105_000), slideMs(r, 105_000)]).toEqual([35_000, 5_000]);
  });

  it("reset starts at zero and stays paused when it was", () => {
    const paused = togglePause(startConsole(0), 5000);
    const r = resetConsole(paused, 9000);
    expect([elapsedMs(r, 20_000), r.pausedAt]).toEqual([0, 9000]);
    expect(elapsedMs(resetConsole(startConsole(0), 9000), 20_000)).toBe(11_000);
  });
});

describe("rehearsal", () => {
  it("books each slide's segments, adding a return visit to what it had", () => {
    let r = startRehearsal(0);
    r = leaveSlide(r, 1, 4400);
    r = leaveSlide(r, 2, 9000);
    expect(rehearsalSlideMs(r, 1, 11_000)).toBe(4400 + 2000);
    r = leaveSlide(r, 1, 11_000);
    expect([...r.times]).toEqual([[1, 6400], [2, 4600]]);
  });

  it("a 10 s pause does not count, also across a slide change", () => {
    let r = startRehearsal(0);
    r = toggleRehearsalPause(r, 2000);
    expect(rehearsalSlideMs(r, 1, 12_000)).toBe(2000);
    r = toggleRehearsalPause(r, 12_000);
    expect(rehearsalSlideMs(r, 1, 15_000)).toBe(5000);
    r = toggleRehearsalPause(r, 15_000);
    r = leaveSlide(r, 1, 20_000);
    expect(r.times.get(1)).toBe(5000);
    expect(rehearsalSlideMs(r, 2, 30_000)).toBe(0);
    r = toggleRehearsalPause(r, 30_000);
    expect(rehearsalSlideMs(r, 2, 31_000)).toBe(1000);
  });

  it("repeat after 7 s on a first visit shows 00:00 and drops the 7 s; earlier visits stay", () => {
    let r = startRehearsal(0);
    r = repeatSlide(r, 7000);
    expect(formatClock(rehearsalSlideMs(r, 1, 7000))).toBe("00:00");
    r = leaveSlide(r, 1, 10_000);
    r = leaveSlide(r, 2, 12_000);
    r = repeatSlide(r, 15_000);
    expect([rehearsalSlideMs(r, 1, 16_000), rehearsalTotalMs(r, 1, 16_000)]).toEqual([4000, 6000]);
  });
});
