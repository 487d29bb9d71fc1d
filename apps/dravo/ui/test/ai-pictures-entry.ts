// The assistant's picture preparation for a bare page.
export { preparePicture } from "../src/platform/assistant/store/pictures";
