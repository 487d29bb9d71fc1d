// The window's root view. A document window shows its canvas area with the
// stage host; an audience window shows the audience view.
import { useEffect, useRef, useState } from "react";
import { Layer, Rect, Stage } from "react-konva";

import { hasBridge, invoke } from "../native/bridge";
import type { PageRole } from "./role";

const slideAspect = 12192000 / 6858000;

function useSize(ref: React.RefObject<HTMLElement | null>) {
  const [size, setSize] = useState({ width: 0, height: 0 });
  useEffect(() => {
    const el = ref.current;
    if (!el || typeof ResizeObserver === "undefined") return;
    const o = new ResizeObserver(() => setSize({ width: el.clientWidth, height: el.clientHeight }));
    o.observe(el);
    return () => o.disconnect();
  }, [ref]);
  return size;
}

function DocumentWindow() {
  const area = useRef<HTMLDivElement>(null);
  const { width, height } = useSize(area);
  const [identity, setIdentity] = useState<string | null>(null);
  useEffect(() => {
    if (!hasBridge()) return;
    invoke<string>("ping").then(setIdentity, () => setIdentity(null));
  }, []);
  const boxW = Math.max(0, width - 32);
  const boxH = Math.max(0, height - 32);
  const stageW = Math.floor(Math.min(boxW, boxH * slideAspect));
  const stageH = Math.floor(stageW / slideAspect);
  return (
    <div data-cv-app="" className="flex h-full flex-col bg-neutral-100 text-neutral-900">
      <div
        ref={area}
        data-testid="canvas-area"
        data-view="normal"
        className="flex flex-1 items-center justify-center overflow-hidden p-4"
      >
        <div data-testid="stage-host" className="shadow-lg">
          {stageW > 0 && stageH > 0 && (
            <Stage width={stageW} height={stageH}>
              <Layer>
                <Rect x={0} y={0} width={stageW} height={stageH} fill="#ffffff" />
              </Layer>
            </Stage>
          )}
        </div>
      </div>
      <div data-testid="status-bar" className="h-6 border-t border-neutral-300 px-2 text-xs">
        {identity ?? ""}
      </div>
    </div>
  );
}

function AudienceWindow({ showId }: { showId: string }) {
  return (
    <div data-testid="audience-view" data-show={showId} className="h-full w-full bg-black" />
  );
}

export function App({ role }: { role: PageRole }) {
  return role.kind === "audience" ? <AudienceWindow showId={role.showId} /> : <DocumentWindow />;
}
