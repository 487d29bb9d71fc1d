// The turning ring that says work is under way (the stylesheet's cv-spinner).
export function Spinner() {
  return <span aria-hidden="true" data-testid="spinner" className="cv-spinner inline-block shrink-0" />;
}
