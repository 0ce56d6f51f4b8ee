/*
 * Mixes the sets playing on a fixed number of tracks into one matrix per registered output.
 * Outputs and sets are registered first, then sets are given to tracks and events are keyed; from
 * there AdvanceTime drives the clock, the positions, the events and the matrices, in that order.
 * Tracks refer to sets and events to tracks by index, checked when stored, and neither sets nor
 * tracks are ever removed, so later steps index without checking. The output matrices belong to
 * the caller and must stay valid as long as time is advanced.
 */
#include "graphics/AnimationController.h"

#include <algorithm>

#include "graphics/AnimationSet.h"

// The tracks all exist from the start, off and without a set, while outputs, sets and events grow
// up to their limits.
CAnimationController::CAnimationController(uint32_t maxOutputs, uint32_t maxSets, uint32_t maxTracks, uint32_t maxEvents)
	: m_MaxOutputs(maxOutputs)
	, m_MaxSets(maxSets)
	, m_MaxTracks(maxTracks)
	, m_MaxEvents(maxEvents)
	, m_Tracks(maxTracks)
{
}

bool CAnimationController::RegisterAnimationOutput(const std::string& frameName, SMatrix* matrix)
{
	if (m_Outputs.size() >= m_MaxOutputs || matrix == nullptr)
		return false;
	// The second *matrix is a copy taken now as the rest pose, so the output should be registered
	// before anything animates the matrix.
	m_Outputs.push_back({frameName, matrix, *matrix});
	return true;
}

bool CAnimationController::RegisterAnimationSet(std::shared_ptr<const CAnimationSet> set)
{
	if (m_Sets.size() >= m_MaxSets || set == nullptr)
		return false;
	m_Sets.push_back(std::move(set));
	return true;
}

const CAnimationSet* CAnimationController::GetAnimationSet(uint32_t index) const
{
	return index < m_Sets.size() ? m_Sets[index].get() : nullptr;
}

void CAnimationController::SetTrackAnimationSet(uint32_t track, uint32_t set)
{
	// The set must already be registered: the index is resolved now, and a set added later does
	// not replace the -1.
	if (track < m_Tracks.size())
		m_Tracks[track].set = set < m_Sets.size() ? static_cast<int>(set) : -1;
}

void CAnimationController::SetTrackEnable(uint32_t track, bool enable)
{
	if (track < m_Tracks.size())
		m_Tracks[track].enable = enable;
}

void CAnimationController::SetTrackWeight(uint32_t track, float weight)
{
	if (track < m_Tracks.size())
		m_Tracks[track].weight = weight;
}

void CAnimationController::SetTrackSpeed(uint32_t track, float speed)
{
	if (track < m_Tracks.size())
		m_Tracks[track].speed = speed;
}

void CAnimationController::SetTrackPosition(uint32_t track, double position)
{
	if (track < m_Tracks.size())
		m_Tracks[track].position = position;
}

CAnimationController::STrack CAnimationController::GetTrackDesc(uint32_t track) const
{
	return track < m_Tracks.size() ? m_Tracks[track] : STrack();
}

bool CAnimationController::AddEvent(const SEvent& event)
{
	// ApplyEvents indexes m_Tracks with event.track unchecked and relies on this test.
	if (m_Events.size() >= m_MaxEvents || event.track >= m_Tracks.size())
		return false;
	m_Events.push_back(event);
	return true;
}

bool CAnimationController::KeyTrackEnable(uint32_t track, bool enable, double startTime)
{
	// On and off travel as 1 and 0 in the event's float value.
	return AddEvent({EVENT_ENABLE, track, startTime, 0.0, enable ? 1.0f : 0.0f});
}

bool CAnimationController::KeyTrackSpeed(uint32_t track, float speed, double startTime, double duration)
{
	return AddEvent({EVENT_SPEED, track, startTime, duration, speed});
}

bool CAnimationController::KeyTrackWeight(uint32_t track, float weight, double startTime, double duration)
{
	return AddEvent({EVENT_WEIGHT, track, startTime, duration, weight});
}

void CAnimationController::UnkeyAllTrackEvents(uint32_t track)
{
	std::erase_if(m_Events, [track](const SEvent& event) { return event.track == track; });
}

void CAnimationController::ApplyEvents()
{
	// The predicate does the work and answers whether the event is over. Events run in the order
	// they were keyed, so of two due for the same value the later one wins.
	std::erase_if(m_Events, [this](SEvent& event) {
		if (m_Time < event.start)
			return false;
		STrack& track = m_Tracks[event.track];
		if (event.kind == EVENT_ENABLE)
		{
			track.enable = event.value != 0.0f;
			return true;
		}
		float& value = event.kind == EVENT_SPEED ? track.speed : track.weight;
		if (!event.begun)
		{
			// Taken when the event begins, not when it is keyed, so the move starts from whatever
			// earlier events have left.
			event.from = value;
			event.begun = true;
		}
		// A speed going from 1 to 3 from time 2 over 4 seconds is, at time 3, a quarter done and
		// stands at 1.5. A duration of 0 reaches the value at once.
		const double done = event.duration > 0.0 ? std::min(1.0, (m_Time - event.start) / event.duration) : 1.0;
		value = static_cast<float>(event.from + (event.value - event.from) * done);
		return done >= 1.0;
	});
}

void CAnimationController::WriteOutputs()
{
	for (SOutput& output : m_Outputs)
	{
		double sum[4][4] = {};
		double total = 0.0;
		for (const STrack& track : m_Tracks)
		{
			SMatrix local;
			// A track whose set has no matrix for this frame adds no weight either, so it does not
			// dilute the others.
			if (!track.enable || track.set < 0 || track.weight <= 0.0f || !m_Sets[track.set]->GetFrameMatrix(output.frameName, track.position, local))
				continue;
			total += track.weight;
			for (int i = 0; i < 16; ++i)
				sum[i / 4][i % 4] += track.weight * local.m[i / 4][i % 4];
		}
		// Weights above 1 are scaled back to 1; below 1 the frame's own pose makes up the rest.
		const double scale = total > 1.0 ? 1.0 / total : 1.0;
		// Two tracks of weight 1 give a total of 2 and a scale of 0.5; a single track of 0.25
		// leaves 0.75 to the rest pose.
		const double rest = total < 1.0 ? 1.0 - total : 0.0;
		for (int i = 0; i < 16; ++i)
			output.matrix->m[i / 4][i % 4] = static_cast<float>(sum[i / 4][i % 4] * scale + rest * output.rest.m[i / 4][i % 4]);
	}
}

void CAnimationController::AdvanceTime(double seconds)
{
	// Positions move before the events apply, so a track switched on or given a new speed in this
	// step moves accordingly from the next one.
	m_Time += seconds;
	for (STrack& track : m_Tracks)
		if (track.enable)
			track.position += seconds * track.speed;
	ApplyEvents();
	WriteOutputs();
}

std::unique_ptr<CAnimationController> CAnimationController::Clone(uint32_t maxOutputs, uint32_t maxSets, uint32_t maxTracks, uint32_t maxEvents) const
{
	if (maxOutputs < m_Outputs.size() || maxSets < m_Sets.size() || maxTracks < m_Tracks.size() || maxEvents < m_Events.size())
		return nullptr;
	auto clone = std::make_unique<CAnimationController>(maxOutputs, maxSets, maxTracks, maxEvents);
	clone->m_Time = m_Time;
	// The copies point to the same matrices and keep the original rest poses; the matrices show
	// whichever controller advanced last.
	clone->m_Outputs = m_Outputs;
	clone->m_Sets = m_Sets;
	// Copied into the front of the clone's tracks, because assigning the vector would cut them
	// down to the original's number. Extra tracks keep their defaults.
	std::copy(m_Tracks.begin(), m_Tracks.end(), clone->m_Tracks.begin());
	clone->m_Events = m_Events;
	return clone;
}
