// Reader of static (.cur) and animated (.ani) cursor files: colour pictures with hot spots and the steps of the animation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SCursorImage
{
	int width = 0;
	int height = 0;
	int hotX = 0;
	int hotY = 0;
	// Top row first, one 0xAARRGGBB value a pixel.
	std::vector<uint32_t> pixels;
};

struct SCursorStep
{
	int frame = 0;
	// Seconds the frame stays.
	double duration = 0.0;
};

class CCursorFile
{
public:
	// Reads a .cur or .ani file from its bytes; false, with the reason in GetError, when it is not one.
	bool Read(const std::vector<uint8_t>& bytes);
	bool ReadFile(const std::string& path);

	const std::vector<SCursorImage>& GetFrames() const { return m_frames; }
	// The animation's steps; a static cursor has one.
	const std::vector<SCursorStep>& GetSteps() const { return m_steps; }
	const std::string& GetError() const { return m_error; }

private:
	bool ReadCursor(const uint8_t* data, size_t size);
	bool ReadAnimation(const uint8_t* data, size_t size);
	bool Fail(const std::string& reason);

	std::vector<SCursorImage> m_frames;
	std::vector<SCursorStep> m_steps;
	std::string m_error;
};
