// How long the stages of the in-game render step took, kept over the last 30 frames for the developer's
// "DEBUG INFO" overlay: the rest of the frame, the map's update, the 3D and the 2D drawing.
#pragma once

#include <array>
#include <string>

class CRenderTimings
{
public:
	enum EStage
	{
		STAGE_OTHER,
		STAGE_MAP_UPDATE,
		STAGE_3D,
		STAGE_2D,
		STAGE_COUNT,
	};
	static constexpr int HISTORY = 30;

	// The counts that follow the timings in the overlay.
	struct SCounts
	{
		int rendered3D = 0;
		int rendered2D = 0;
		int gfxObjects = 0;
		int guiObjects = 0;
		// The interface object under the mouse, when the interface reports it as hovered; empty name for none.
		std::string hoveredName;
		std::string hoveredScope;
	};

	// The stage's time of the current frame, in seconds.
	void Set(EStage stage, float seconds) { m_Current[stage] = seconds; }
	void Add(EStage stage, float seconds) { m_Current[stage] += seconds; }
	float Get(EStage stage) const { return m_Current[stage]; }
	// Each history moves one place on, the oldest value dropped, and takes the current time in tenths of a
	// millisecond at the front.
	void Record();
	// The current time and the average of the 29 values before it, in tenths of a millisecond.
	int GetCurrentTenths(EStage stage) const { return m_History[stage][0]; }
	int GetAverageTenths(EStage stage) const;
	// The overlay's text, line by line.
	std::string BuildText(const SCounts& counts) const;

private:
	std::array<float, STAGE_COUNT> m_Current{};
	std::array<std::array<int, HISTORY>, STAGE_COUNT> m_History{};
};
