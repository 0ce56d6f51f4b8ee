/*
 * Finds a frame by name, depth first: a frame, then its children's subtrees, then its next
 * sibling.
 */
#include "graphics/MeshFrame.h"

CMeshFrame* CMeshFrame::Find(const std::string& frameName)
{
	for (CMeshFrame* frame = this; frame != nullptr; frame = frame->sibling.get())
	{
		if (frame->name == frameName)
			return frame;
		if (frame->firstChild != nullptr)
			if (CMeshFrame* found = frame->firstChild->Find(frameName))
				return found;
	}
	return nullptr;
}
