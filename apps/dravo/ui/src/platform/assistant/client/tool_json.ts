// The collected JSON of a structured answer: blank is an empty object.
import { AiError } from "./types";

export function parseToolJson(text: string): unknown {
  if (text.trim() === "") return {};
  try {
    return JSON.parse(text);
  } catch {
    throw new AiError("badResponse", "The model returned an incomplete or invalid structured answer");
  }
}
