// The editor store of a bundled entry page, its requests sent through the
// binding the test exposes, with the calls such pages offer their tests: a
// fresh deck built from shapes and commands ("$slide" naming its slide), the
// current slide's shapes, undo, the core's presentation text, and a wait for
// the store's queue.
import type { DravoCommand, Shape } from "../src/platform/model/generated";
import { DocumentClient } from "../src/document/store/client";
import { EditorStore, type EditorStoreOptions } from "../src/document/store/editor_store";
import { withAutofit } from "../src/render/scene/autofit";

export function entryStore(dispatch: (request: string) => Promise<string>, options: Omit<EditorStoreOptions, "client" | "files">) {
  const client = new DocumentClient({ dispatch: async (request: unknown) => JSON.parse(await dispatch(JSON.stringify(request))) });
  const store = new EditorStore({ client, files: { openFile: async () => null, saveFile: async () => false }, autofit: withAutofit, ...options });
  return {
    client,
    store,
    /** A new presentation of `slides` slides, the shapes on the first and the commands applied; the store then reads it. */
    async freshDeck(shapes: readonly Shape[], commands: readonly DravoCommand[], slides = 1): Promise<number | null> {
      await store.newFile();
      const slide = store.getState().current;
      for (let i = 1; i < slides; i++) await client.apply({ type: "addSlide", layout: "blank" } as unknown as DravoCommand);
      for (const shape of shapes) await client.apply({ type: "addShape", slide, shape } as unknown as DravoCommand);
      for (const c of commands) await client.apply(JSON.parse(JSON.stringify(c).replaceAll('"$slide"', String(slide))) as DravoCommand);
      await store.init();
      return slide;
    },
    shapes: () => {
      const s = store.getState();
      return s.pres?.slides.find((x) => x.id === s.current)?.shapes ?? [];
    },
    undo: () => store.undo(),
    presentationText: async () => JSON.stringify((await client.getPresentation()).presentation),
    settled: () => store.enqueue(async () => undefined),
  };
}
