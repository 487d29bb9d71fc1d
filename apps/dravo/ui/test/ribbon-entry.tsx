// A bare page for the ribbon tests: a ribbon of groups of fixed-width
// controls, re-rendered on request.
import "../src/app/styles.css";
import { createRoot } from "react-dom/client";
import { flushSync } from "react-dom";

import { Ribbon, type RibbonTab } from "../src/views/ribbon/Ribbon";

const root = createRoot(document.getElementById("root")!);

export interface GroupSpec {
  label: string;
  width: number;
  priority?: number;
}

function item(label: string, width: number) {
  return <button key={label} type="button" style={{ width, height: 40, flex: "none" }}>{label}</button>;
}

export function render(groups: GroupSpec[], extraTabs: { id: string; label: string; empty?: boolean; contextual?: boolean }[] = []) {
  const tabs: RibbonTab[] = [
    ...extraTabs.map((x) => ({
      id: x.id, label: x.label,
      ...(x.contextual ? { contextual: { group: "Drawing Tools", color: "#b45309" } } : {}),
      groups: [{ label: "G", items: x.empty ? [] : [item(x.id, 30)] }],
    })),
    { id: "home", label: "Home", groups: groups.map((g) => ({ label: g.label, collapsePriority: g.priority, items: [item(`${g.label}-item`, g.width)] })) },
  ];
  flushSync(() => root.render(<Ribbon tabs={tabs} activeTab="home" appName="Dravo" />));
}
