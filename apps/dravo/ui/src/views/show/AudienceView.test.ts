// The audience's mirrored state: decks merge their media into what came
// before, states and tools replace theirs, "end" closes.
import { describe, expect, it } from "vitest";

import { AUDIENCE_START, audienceReduce, presentationOfDeck } from "./AudienceView";
import type { PresenterMessage } from "./sync";

const deck = { slideSize: { w: 100, h: 50 }, layouts: [], theme: undefined, master: null, order: [1, 2, 3], sections: undefined, tableStyles: undefined };
const deckMsg = (media: [number, string][]): PresenterMessage => ({ kind: "deck", deck: deck, slides: [{ id: 2 }], media, paths: [] });

describe("the audience's state", () => {
  it("merges each deck's media into what arrived before and raises the media version", () => {
    let s = audienceReduce(AUDIENCE_START, deckMsg([[1, "data:a"], [2, "data:b"]]));
    s = audienceReduce(s, deckMsg([]));
    s = audienceReduce(s, deckMsg([[3, "data:c"]]));
    expect([...s.media]).toEqual([[1, "data:a"], [2, "data:b"], [3, "data:c"]]);
    expect(s.mediaVersion).toBe(3);
  });

  it("keeps the last state and tools, and closes on end", () => {
    let s = audienceReduce(AUDIENCE_START, { kind: "state", slideIndex: 1, step: 2, blackout: "white", ended: false });
    s = audienceReduce(s, { kind: "state", slideIndex: 0, step: 0, blackout: "none", ended: true });
    expect(s.state).toEqual({ slideIndex: 0, step: 0, blackout: "none", ended: true });
    expect(audienceReduce(s, { kind: "end" }).closed).toBe(true);
  });

  it("draws from the deck with every slide id in order for slide numbers", () => {
    const p = presentationOfDeck(deck, [{ id: 2, layout: "blank", notes: "x" }]);
    expect(p.slides!.map((x) => x.id)).toEqual([1, 2, 3]);
    expect(p.slides![1]).toMatchObject({ notes: "x" });
    expect(p.slideSize).toEqual({ width: 100, height: 50 });
  });
});
