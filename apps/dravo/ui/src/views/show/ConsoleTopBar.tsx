// The presenter console's top bar: the show's timer with pause and reset,
// the slide's time, where the show is, what the window says and the clock.

import { useTranslation } from "../../platform/ui_language/react";
import { consoleButton as button } from "./console_button";
import type { NavState } from "./navigation";
import { elapsedMs, formatClock, resetConsole, slideMs, togglePause, type ConsoleTimer } from "./timing";

export interface ConsoleTopBarProps {
  nav: NavState;
  timer: ConsoleTimer;
  setTimer(f: (r: ConsoleTimer) => ConsoleTimer): void;
  /** The wall clock now, in ms, and the clock to read at a press. */
  at: number;
  now(): number;
  status: string | null;
}

export function ConsoleTopBar({ nav, timer, setTimer, at, now, status }: ConsoleTopBarProps) {
  const { t, language } = useTranslation();
  const paused = timer.pausedAt !== null;
  const clock = new Date(at).toLocaleTimeString(language, { hour: "2-digit", minute: "2-digit" });
  return (
    <div className="flex items-center gap-3 border-b border-white/10 px-4 py-2">
      <span data-testid="presenter-timer" className="text-2xl tabular-nums" style={{ opacity: paused ? 0.5 : 1 }}>{formatClock(elapsedMs(timer, at))}</span>
      <button type="button" data-testid="timer-pause" className={button} onClick={() => setTimer((r) => togglePause(r, now()))}>{t(paused ? "dravo.resumeTimer" : "dravo.pauseTimer")}</button>
      <button type="button" className={button} onClick={() => setTimer((r) => resetConsole(r, now()))}>{t("dravo.resetTimer")}</button>
      <span className="text-sm text-white/60">{t("dravo.slideTime")}</span>
      <span data-testid="presenter-slide-timer" className="tabular-nums">{formatClock(slideMs(timer, at))}</span>
      <span data-testid="console-counter" className="text-sm">{nav.ended ? t("dravo.end") : t("dravo.slideOf", { n: nav.index + 1, count: nav.count })}</span>
      {nav.autoStopped && <span className="text-sm text-white/60">{t("dravo.autoStopped")}</span>}
      {status && <span data-testid="console-status" className="text-sm text-amber-400">{t(status)}</span>}
      <span className="ml-auto tabular-nums text-white/70">{clock}</span>
    </div>
  );
}
