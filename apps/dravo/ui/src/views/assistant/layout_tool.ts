// The tool the layout action has the model call: one of the presentation's
// own layouts, and one sentence why.
import { AiError } from "../../platform/assistant/client/types";
import { layoutsText, type LayoutChoice } from "../../document/assistant/slide_text";

/** The tool over the layouts there are now, with the check of its result. */
export function chooseLayoutTool(layouts: () => LayoutChoice[]) {
  const list = layouts();
  return {
    name: "choose_layout",
    description: "The slide layout of this presentation that fits the slide's content best.",
    schema: {
      type: "object",
      properties: {
        layout: { type: "string", enum: list.map((l) => l.id), description: `One of: ${layoutsText(list)}.` },
        reason: { type: "string", description: "One sentence why." },
      },
      required: ["layout", "reason"],
      additionalProperties: false,
    },
    parse(result: unknown) {
      const r = result as Record<string, unknown> | null;
      if (typeof r !== "object" || r === null || typeof r.layout !== "string") throw new AiError("badResponse", "The model's answer is not a valid layout");
      if (!layouts().some((l) => l.id === r.layout)) throw new AiError("badResponse", "The model's answer is not a valid layout of this presentation");
      if (r.reason !== undefined && typeof r.reason !== "string") throw new AiError("badResponse", "The model's answer is not a valid layout");
      return { layout: r.layout, reason: (r.reason) ?? "" };
    },
  };
}
