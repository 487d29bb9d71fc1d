// A group's controls drawn again only when what they show or act on
// changes: the ribbon is rebuilt on every state change, and most changes
// (a selection moving between like shapes) leave most groups as they are.

import { memo, type ReactNode } from "react";

/** Its children, kept from the last drawing while every dependency is the same value. */
export const Keep = memo(
  function Keep({ children }: { readonly deps: readonly unknown[]; readonly children: ReactNode }) {
    return <>{children}</>;
  },
  (a, b) => a.deps.length === b.deps.length && a.deps.every((d, i) => Object.is(d, b.deps[i])),
);
