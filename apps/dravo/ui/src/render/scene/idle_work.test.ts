import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

import { AheadWork, IdleWork } from "./idle_work";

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

  it("holds its jobs while told to, and runs them a quiet moment after it is let go", () => {
    const work = new IdleWork();
    const ran: string[] = [];
    work.add(() => ran.push("before"));
    work.hold(true);
    work.add(() => ran.push("while held"));
    vi.runAllTimers();
    expect(ran).toEqual([]);
    work.hold(false);
    vi.advanceTimersByTime(100);
    expect(ran).toEqual([]);
    vi.runAllTimers();
    expect(ran).toEqual(["before", "while held"]);
  });
});

describe("work ahead", () => {
  // Idle moments handed out by the test, each with the time it leaves.
  let moments: Map<number, (d: { timeRemaining(): number; didTimeout: boolean }) => void>;
  let seq: number;
  const idleFor = (ms: number) => {
    const waiting = [...moments.values()];
    moments.clear();
    for (const f of waiting) f({ timeRemaining: () => ms, didTimeout: false });
  };
  beforeEach(() => {
    moments = new Map();
    seq = 0;
    vi.stubGlobal("requestIdleCallback", (f: (d: { timeRemaining(): number; didTimeout: boolean }) => void) => {
      moments.set(++seq, f);
      return seq;
    });
    vi.stubGlobal("cancelIdleCallback", (id: number) => moments.delete(id));
  });
  afterEach(() => {
    vi.unstubAllGlobals();
  });

  it("runs each job in an idle moment that holds its cost, the next one after it, never one longer than an idle moment", () => {
    const ran: string[] = [];
    const jobs = [{ name: "long", cost: 60 }, { name: "a", cost: 8 }, { name: "b", cost: 3 }];
    const offered: number[] = [];
    const work = new AheadWork((longest) => {
      offered.push(longest);
      const job = jobs.find((j) => j.cost <= longest && !ran.includes(j.name));
      return job ? { cost: job.cost, run: () => ran.push(job.name) } : null;
    });
    work.wake();
    work.wake();
    expect(moments.size).toBe(1);
    idleFor(5);
    expect(ran).toEqual([]);
    idleFor(10);
    expect(ran).toEqual(["a"]);
    idleFor(3);
    expect(ran).toEqual(["a", "b"]);
    idleFor(50);
    expect(ran).toEqual(["a", "b"]);
    expect(moments.size).toBe(0);
    expect(Math.max(...offered)).toBeLessThan(50);
    work.dispose();
  });

  it("gives up the idle moment it asked for when input comes, and asks for the next one", () => {
    const ran: number[] = [];
    const work = new AheadWork(() => (ran.length === 0 ? { cost: 1, run: () => ran.push(1) } : null));
    work.wake();
    const asked = [...moments.keys()];
    window.dispatchEvent(new KeyboardEvent("keydown", { key: "a" }));
    expect([...moments.keys()]).not.toContain(asked[0]);
    expect(moments.size).toBe(1);
    window.dispatchEvent(new PointerEvent("pointerdown"));
    expect(moments.size).toBe(1);
    idleFor(40);
    expect(ran).toEqual([1]);
    // Nothing left: input asks for nothing.
    idleFor(40);
    window.dispatchEvent(new KeyboardEvent("keydown", { key: "b" }));
    expect(moments.size).toBe(0);
    work.dispose();
  });

  describe("asked to be done soon", () => {
    let frames: (() => void)[];
    const frame = () => {
      const waiting = frames;
      frames = [];
      for (const f of waiting) f();
    };
    beforeEach(() => {
      frames = [];
      vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
      vi.stubGlobal("requestAnimationFrame", (f: () => void) => frames.push(f));
      vi.stubGlobal("cancelAnimationFrame", () => { frames = []; });
    });
    afterEach(() => vi.useRealTimers());
    const twoJobs = (ran: string[]) => new AheadWork(() => {
      const name = ["a", "b"].find((n) => !ran.includes(n));
      return name ? { cost: 8, run: () => ran.push(name) } : null;
    });

    it("does the first job in the task after the next frame, with no idle moment, and the rest when idle", () => {
      const ran: string[] = [];
      const work = twoJobs(ran);
      work.soon();
      vi.runAllTimers();
      expect(ran).toEqual([]);
      frame();
      expect(ran).toEqual([]);
      vi.runAllTimers();
      expect(ran).toEqual(["a"]);
      frame();
      vi.runAllTimers();
      expect(ran).toEqual(["a"]);
      idleFor(10);
      expect(ran).toEqual(["a", "b"]);
      work.dispose();
    });

    it("leaves the first job to an idle moment when input comes before it", () => {
      const ran: string[] = [];
      const work = twoJobs(ran);
      work.soon();
      window.dispatchEvent(new KeyboardEvent("keydown", { key: "z" }));
      frame();
      vi.runAllTimers();
      expect(ran).toEqual([]);
      idleFor(10);
      expect(ran).toEqual(["a"]);
      work.dispose();
    });
  });
});
