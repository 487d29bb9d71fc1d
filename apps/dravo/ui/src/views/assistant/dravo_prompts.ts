// What the presentation's assistant actions ask the model for, and the
// rule that keeps text meant for the document plain.

export const PLAIN_TEXT_RULE =
  "Return only the resulting text – no preface, no quotes around it, no explanations, and no Markdown (no **, #, backticks, tables or list markers); it is inserted into the document exactly as you write it. Separate paragraphs with a blank line.";

export const ASK_SYSTEM =
  "Answer the user's request about their document. If the answer is text meant for the document, write it as plain text without Markdown. " +
  PLAIN_TEXT_RULE.replace("it is inserted", "it may be inserted");

export const TASKS = {
  outline: (input: string) =>
    `Create presentation slides for this topic or outline: ${input}. Each slide gets a short title, 3 to 6 concise bullet points and brief speaker notes. Use the language of the request.`,
  notes: "Write speaker notes for the current slide: what the presenter should say, in a few short paragraphs of plain text.",
  rewrite: "Rewrite the text of the selected text box (or the slide's body) for a slide: clear, concise, parallel phrasing; one line per bullet; keep the meaning and the language.",
  layout: "Choose the layout of this presentation that fits the current slide's content best.",
  alt:
    "Write alternative text for the attached picture, for people who cannot see it: one or two plain sentences (at most about 250 characters) saying what it shows and, if it carries information (a chart, a diagram, text in it), that information." +
    ' No preface such as "Image of", no quotes, no Markdown. Write it in the language of the document.',
  explainChart:
    "Explain the attached chart: what it shows, the main trend or comparison, and anything notable (highest and lowest values, outliers). Take exact values from the data table in <chart_data>, not from the picture. A short paragraph or a few short lines of plain text, no Markdown.",
};
