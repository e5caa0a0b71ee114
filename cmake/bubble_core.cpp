// Anchor translation unit of the bubble_core library; the code lives in the engine, framework and game libraries.
namespace bubble { int coreLibraryMarker = 0; }
