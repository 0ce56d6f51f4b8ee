// Plays the animation sets of an ".x" model on tracks and writes the blended frame matrices into its outputs.
//
// Each track plays one set at its own position, speed and weight; keyed events switch a track on or off at a time,
// or move its speed or weight linearly to a value over a span. A clone shares the sets and the outputs but keeps
// its own clock, tracks and events, so that every placed model can be at its own point of the animation.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Matrix.h"

class CAnimationSet;

class CAnimationController
{
public:
	struct STrack
	{
		// Index of the set played, -1 for none.
		int set = -1;
		bool enable = false;
		float weight = 1.0f;
		float speed = 1.0f;
		// Seconds into the set.
		double position = 0.0;
	};

	CAnimationController(uint32_t maxOutputs, uint32_t maxSets, uint32_t maxTracks, uint32_t maxEvents);

	uint32_t GetMaxNumAnimationOutputs() const { return m_MaxOutputs; }
	uint32_t GetMaxNumAnimationSets() const { return m_MaxSets; }
	uint32_t GetMaxNumTracks() const { return m_MaxTracks; }
	uint32_t GetMaxNumEvents() const { return m_MaxEvents; }

	// The matrix the frame's animation is written into; its value now is the frame's pose where no track moves it.
	// False when the outputs are full.
	bool RegisterAnimationOutput(const std::string& frameName, SMatrix* matrix);
	// False when the sets are full.
	bool RegisterAnimationSet(std::shared_ptr<const CAnimationSet> set);
	uint32_t GetNumAnimationSets() const { return static_cast<uint32_t>(m_Sets.size()); }
	// Null for an index without set.
	const CAnimationSet* GetAnimationSet(uint32_t index) const;

	// Track operations ignore a track beyond the controller's; a set index without set leaves the track without one.
	void SetTrackAnimationSet(uint32_t track, uint32_t set);
	void SetTrackEnable(uint32_t track, bool enable);
	void SetTrackWeight(uint32_t track, float weight);
	void SetTrackSpeed(uint32_t track, float speed);
	void SetTrackPosition(uint32_t track, double position);
	// A track with no set, off, for a track beyond the controller's.
	STrack GetTrackDesc(uint32_t track) const;

	// Events at a time of the controller's clock; false when the events are full or the track is beyond the controller's.
	bool KeyTrackEnable(uint32_t track, bool enable, double startTime);
	// The speed or weight moves linearly from its value at the start to the value over the duration.
	bool KeyTrackSpeed(uint32_t track, float speed, double startTime, double duration);
	bool KeyTrackWeight(uint32_t track, float weight, double startTime, double duration);
	void UnkeyAllTrackEvents(uint32_t track);

	// Moves the clock and each enabled track by the seconds (times its speed), applies the events that are due
	// and writes the outputs.
	void AdvanceTime(double seconds);
	double GetTime() const { return m_Time; }

	// A copy with its own clock, tracks and events and room for at least as much as the original holds; null
	// when a limit is below what the original holds.
	std::unique_ptr<CAnimationController> Clone(uint32_t maxOutputs, uint32_t maxSets, uint32_t maxTracks, uint32_t maxEvents) const;

private:
	enum EEventKind
	{
		EVENT_ENABLE,
		EVENT_SPEED,
		EVENT_WEIGHT,
	};
	struct SEvent
	{
		EEventKind kind;
		uint32_t track;
		double start;
		double duration;
		float value;
		// The track's value when the event began; set at the first advance past its start.
		float from = 0.0f;
		bool begun = false;
	};
	struct SOutput
	{
		std::string frameName;
		SMatrix* matrix;
		SMatrix rest;
	};

	bool AddEvent(const SEvent& event);
	// Applies the events due at the clock; those that are over are removed.
	void ApplyEvents();
	void WriteOutputs();

	uint32_t m_MaxOutputs;
	uint32_t m_MaxSets;
	uint32_t m_MaxTracks;
	uint32_t m_MaxEvents;
	double m_Time = 0.0;
	std::vector<SOutput> m_Outputs;
	std::vector<std::shared_ptr<const CAnimationSet>> m_Sets;
	std::vector<STrack> m_Tracks;
	std::vector<SEvent> m_Events;
};
