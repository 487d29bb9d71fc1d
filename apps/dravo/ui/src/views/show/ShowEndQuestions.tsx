// The questions the player asks at the end of a show: whether to keep the
// rehearsed timings, and whether to keep the ink.

import { useTranslation } from "../../platform/ui_language/react";
import type { PlayerRefs } from "./player_refs";
import { KeepQuestion } from "./ShowTools";
import { formatClock } from "./timing";
import type { ShowEnd } from "./use_show_end";

export function ShowEndQuestions({ end, refs }: { end: ShowEnd; refs: PlayerRefs }) {
  const { t } = useTranslation();
  const { ask, finish, afterTimings } = end;
  const rehearsal = refs.rehearsal.current;
  return (
    <>
      {ask === "timings" && rehearsal && (
        <KeepQuestion
          testId="rehearse-confirm" title={t("dravo.rehearse")} yes={t("dravo.rehearse.yes")} no={t("dravo.rehearse.no")}
          text={t("dravo.rehearse.keep", { time: formatClock([...rehearsal.times.values()].reduce((a, b) => a + b, 0)) })}
          onYes={() => {
            const times = refs.rehearsal.current?.times ?? new Map<number, number>();
            void (async () => {
              await refs.outside.current.onApplyTimings?.(times);
              afterTimings();
            })();
          }}
          onNo={afterTimings}
        />
      )}
      {ask === "ink" && (
        <KeepQuestion
          testId="ink-confirm" title={t("dravo.ink.title")} text={t("dravo.ink.keep")} yes={t("dravo.ink.yes")} no={t("dravo.ink.no")}
          onYes={() => {
            void (async () => {
              await refs.outside.current.onKeepInk?.(refs.tools.current.ink);
              finish();
            })();
          }}
          onNo={finish}
        />
      )}
    </>
  );
}
