#pragma once
// The shape of a program that runs on the platform: the text console and the
// graphics screen, both owned by whoever runs it (the terminal session, a test).

class TextConsole;
class GraphicsScreen;

using PlatformProgram = void (*)(TextConsole& console, GraphicsScreen& graphics);
