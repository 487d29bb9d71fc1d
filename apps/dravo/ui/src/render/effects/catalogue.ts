// The effect and transition catalogue: every animation effect and slide
// transition the model knows, with its defaults, the directions and options
// it offers and the catalogue keys that label it, plus the small rules every
// editing surface applies when a transition or an animation changes.
//
// API (all pure; inputs are never changed):
// - tables: EFFECT_ORDER, EFFECTS, TRANSITION_ORDER, TRANSITIONS,
//   TRANSITION_GROUPS, GALLERY_CLASSES, TRIGGERS, limits (DURATION_MIN_MS …)
// - lookups: effectEntry, effectClass, effectDirections, defaultEffectDirection,
//   defaultEffectDuration, defaultAmount, defaultColor, takesColor,
//   isPathEffect, presetPath; transitionEntry, defaultTransitionDuration,
//   transitionDirections, defaultTransitionDirection, transitionOptions
// - effective values: effectiveDirection, effectiveAmount, effectiveColor,
//   effectivePath, effectiveTransitionDirection, effectiveTransitionOption
// - labels (catalogue keys): transitionLabel, transitionOptionLabel,
//   transitionGroupLabel, animationClassLabel, triggerLabel, effectLabel,
//   galleryEffectLabel, transitionDirectionLabel, effectDirectionLabel, isShapeFamily
// - time texts and limits: limitTime, animationDurationMs, delayMs,
//   transitionDurationMs, secondsText, readSeconds, clockText, readClock,
//   spinStep
// - rules: usableAs, galleryEffects, galleryEffectOf, changeTransition,
//   newAnimation, effectChangePatch, clickNumbers, badges,
//   movedAnimationOrder, dropIndex, paintedAnimations, hasEffects
//
// The catalogue is read through this module; each concern lives in a file
// of its own beside it.
export * from "./effect_table";
export * from "./effect_labels";
export * from "./effect_times";
export * from "./effect_edits";
export * from "./animation_order";
