// The scene is drawn into eight bits a channel at half its brightness, so that it holds colours up
// to twice white, which glow.
const float SceneRange = 2.0;
