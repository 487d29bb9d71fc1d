// Views the editor does not show at its start, loaded in chunks of their own
// when first drawn: a named component of a module loaded on demand, and a
// holder that draws its children (under a silent fallback) from the first
// time they are wanted on.
import { lazy, Suspense, useState, type ComponentType, type ReactNode } from "react";

/** The component `name` of the module `load` brings, loaded when first drawn. */
// eslint-disable-next-line @typescript-eslint/no-explicit-any -- any props, as React's own lazy() takes; the props are checked where it is drawn
export function lazyNamed<M extends Record<K, ComponentType<any>>, K extends keyof M>(load: () => Promise<M>, name: K) {
  return lazy(async () => ({ default: (await load())[name] }));
}

/** Draws `children` from the first time `wanted` is true on; nothing before it. */
export function OnFirstUse({ wanted, children }: { wanted: boolean; children: ReactNode }) {
  const [used, setUsed] = useState(wanted);
  if (wanted && !used) setUsed(true);
  return used || wanted ? <Suspense fallback={null}>{children}</Suspense> : null;
}
