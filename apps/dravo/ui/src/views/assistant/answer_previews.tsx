// How the pane shows a structured answer before it is applied: the slides
// of an outline, the layout chosen with its reason.
import type { ReactNode } from "react";

import type { Translate } from "../../platform/i18n/translator";
import type { OutlineSlide } from "../../document/assistant/outline";
import type { LayoutChoice } from "../../document/assistant/slide_text";

export function previewOutline(value: unknown, t: Translate): ReactNode {
  return (
    <ol data-testid="ai-outline-preview" className="list-decimal pl-5 text-sm">
      {(value as OutlineSlide[]).map((s, i) => (
        <li key={i}>
          <span className="font-medium">{s.title}</span>
          {` · ${t("ai.dravo.bullets", { count: s.bullets.length })}`}
        </li>
      ))}
    </ol>
  );
}

export function previewLayout(value: unknown, layouts: readonly LayoutChoice[]): ReactNode {
  const v = value as { layout: string; reason: string };
  const name = layouts.find((l) => l.id === v.layout)?.name ?? v.layout;
  return (
    <div data-testid="ai-layout-preview" className="text-sm">
      <div className="font-medium">{name}</div>
      {v.reason && <div className="text-xs text-ui-muted">{v.reason}</div>}
    </div>
  );
}
