// The turning ring that says work is under way.
export function Spinner({ size = 5 }: { readonly size?: 4 | 5 }) {
  return <span aria-hidden="true" className={`${size === 4 ? "h-4 w-4" : "h-5 w-5"} animate-spin rounded-full border-2 border-current border-t-transparent`} />;
}
