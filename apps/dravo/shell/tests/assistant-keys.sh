#!/usr/bin/env bash
# The assistant's key in the real program, on a session bus with a keyring
# of its own: File › Options opens on the AI page (the editor has only the
# AI and Language pages, and the dialog opens on AI again after leaving it
# on Language); a key saved there is in the keyring as "corvane-ai-anthropic"
# and nowhere on disk; "Forget key" removes it, but with the keyring
# locked it fails and says so, and the key stays and reads as saved.
# Usage: assistant-keys.sh PROGRAM   (under an X server and a session bus with a keyring)
set -u
program=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
. "$here/webdriver-lib.sh"
trap 'stop_driver; rm -rf "$work"' EXIT
start_driver
new_session
key_in_ring() { secret-tool lookup service 'Corvane connections' account corvane-ai-anthropic 2>/dev/null; }

run 'window.__t = {
  q: (s) => document.querySelector(s),
  button(text, within) { return [...(within ? document.querySelector(within) : document).querySelectorAll("button")].find((b) => b.textContent.trim() === text); },
  field(label, within) { const l = [...document.querySelector(within).querySelectorAll("label")].find((x) => x.textContent.trim() === label); return l && (l.htmlFor ? document.getElementById(l.htmlFor) : l.querySelector("input")); },
  type(el, v) { Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(el, v); el.dispatchEvent(new Event("input", { bubbles: true })); },
  tabs() { return [...document.querySelectorAll("[data-testid=settings-dialog] [role=tab]")].map((t) => t.textContent + (t.getAttribute("aria-selected") === "true" ? "*" : "")).join(","); },
  options() { window.dispatchEvent(new CustomEvent("corvane:open-backstage", { detail: "home", cancelable: true })); },
}; return true;' > /dev/null

wait_for 'document.querySelector("[data-testid=canvas-area]")' || { echo "FAIL no editor"; exit 1; }
open_options() {
  run '__t.options(); return true;' > /dev/null
  wait_for '__t.button("Options")' || { echo "FAIL no Options entry"; fail=1; return 1; }
  run '__t.button("Options").click(); return true;' > /dev/null
  wait_for 'document.querySelector("[data-testid=ai-settings]")' || { echo "FAIL no AI settings"; fail=1; return 1; }
}

open_options
check "the editor's Options dialog has the AI and Language pages, on AI" '"AI*,Language"' "$(run 'return __t.tabs();')"
run '__t.button("Language", "[data-testid=settings-dialog]").click(); return true;' > /dev/null
check "the Language page is chosen" '"AI,Language*"' "$(run 'return __t.tabs();')"
run '__t.button("Cancel") ? __t.button("Cancel").click() : document.querySelector("[role=dialog]").dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", bubbles: true })); return true;' > /dev/null
wait_for '!document.querySelector("[data-testid=settings-dialog]")'
open_options
check "the dialog opens on the AI page again" '"AI*,Language"' "$(run 'return __t.tabs();')"

# Turn the assistant on and save a key.
run 'const f = "[data-testid=ai-settings]";
  const on = __t.field("Enable the AI assistant", f); if (!on.checked) on.click();
  __t.type(__t.field("API key", f), "sk-keyring-test-1");
  __t.button("Save", f).click(); return true;' > /dev/null
wait_for '!document.querySelector("[data-testid=ai-settings]")' || { echo "FAIL the dialog stayed open"; fail=1; }
check "the key is in the keyring under corvane-ai-anthropic" "sk-keyring-test-1" "$(key_in_ring)"
check "no file of the program holds the key" "" "$(grep -rl sk-keyring-test-1 "$work" 2>/dev/null)"

save_key() {
  open_options
  run "const f = '[data-testid=ai-settings]';
    const on = __t.field('Enable the AI assistant', f); if (!on.checked) on.click();
    __t.type(__t.field('API key', f), '$1');
    __t.button('Save', f).click(); return true;" > /dev/null
  wait_for '!document.querySelector("[data-testid=ai-settings]")' || { echo "FAIL the dialog stayed open"; fail=1; }
}
forget_key() {
  open_options
  run '__t.button("Forget key", "[data-testid=ai-settings]").click(); return true;' > /dev/null
  wait_for 'document.querySelector("[data-testid=ai-settings-result]")' 300 || { echo "FAIL no result line"; fail=1; }
}
result() { run "return __t.q('[data-testid=ai-settings-result]').getAttribute('data-ok') + ' ' + __t.q('[data-testid=ai-settings-result]').textContent;"; }
close_options() { run '__t.button("Cancel", "[data-testid=ai-settings]").click(); return true;' > /dev/null; wait_for '!document.querySelector("[data-testid=settings-dialog]")'; }

# Unlocked: forgetting removes the key.
forget_key
check "forgetting removes the key" '"true The key was removed from this device."' "$(result)"
check "the keyring no longer holds the key" "" "$(key_in_ring)"
close_options

# Locked: forgetting fails and says why; the key stays, and reads as saved.
save_key sk-keyring-test-2
check "the new key is in the keyring" "sk-keyring-test-2" "$(key_in_ring)"
collection=$(busctl --user call org.freedesktop.secrets /org/freedesktop/secrets org.freedesktop.Secret.Service ReadAlias s default | awk '{print $2}' | tr -d '"')
busctl --user call org.freedesktop.secrets /org/freedesktop/secrets org.freedesktop.Secret.Service Lock ao 1 "$collection" > /dev/null
check "the keyring is locked" "b true" "$(busctl --user get-property org.freedesktop.secrets "$collection" org.freedesktop.Secret.Collection Locked)"
forget_key
check "forgetting with the keyring locked fails" '"false the secret was not removed: the keyring is locked"' "$(result)"
check "the key still reads as saved" '"Saved on this device \u2013 type to replace"' "$(run 'return __t.field("API key", "[data-testid=ai-settings]").placeholder;')"
check "the Forget key button stays enabled" "false" "$(run 'return __t.button("Forget key", "[data-testid=ai-settings]").disabled;')"
# Listed without unlocking: the item is still there.
check "the keyring still holds the item" "aoao 0 1" "$(busctl --user call org.freedesktop.secrets /org/freedesktop/secrets org.freedesktop.Secret.Service SearchItems 'a{ss}' 2 service 'Corvane connections' account corvane-ai-anthropic | cut -d' ' -f1-3)"
exit $fail
