import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

import { IdleWork } from "./idle_work";

describe("idle work", () => {
  beforeEach(() => {
    // The clock stays real: a slice is measured by it.
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    // No idle callbacks here: the work runs in timer tasks.
    vi.stubGlobal("requestIdleCallback", undefined);
  });
  afterEach(() => {
    vi.unstubAllGlobals();
    vi.useRealTimers();
  });

  it("waits for a quiet moment, runs each job once, and leaves out the removed ones", () => {
    const work = new IdleWork();
    const ran: string[] = [];
    const a = () => ran.push("a"), b = () => ran.push("b"), c = () => ran.push("c");
    work.add(a);
    work.add(b);
    work.add(a);
    work.add(c);
    work.remove(b);
    vi.advanceTimersByTime(100);
    expect(ran).toEqual([]);
    vi.runAllTimers();
    expect(ran).toEqual(["a", "c"]);
  });

  it("runs a long queue a slice at a time and goes on after a job that throws", () => {
    const work = new IdleWork();
    let ran = 0;
    // Each job takes 2 ms of the slice.
    const slow = () => {
      ran++;
      for (const until = performance.now() + 2; performance.now() < until;);
    };
    for (let i = 0; i < 10; i++) work.add(() => slow());
    work.add(() => { throw new Error("broken"); });
    work.add(() => ran++);
    vi.advanceTimersByTime(250);
    vi.advanceTimersToNextTimer();
    expect(ran).toBeGreaterThan(0);
    expect(ran).toBeLessThan(10);
    for (let i = 0; i < 20 && ran < 11; i++) {
      try { vi.advanceTimersToNextTimer(); } catch { /* the broken job's error */ }
    }
    expect(ran).toBe(11);
  });

  it("drops every waiting job when disposed", () => {
    const work = new IdleWork();
    const job = vi.fn();
    work.add(job);
    work.dispose();
    vi.runAllTimers();
    expect(job).not.toHaveBeenCalled();
  });
});
