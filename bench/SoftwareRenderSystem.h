// The OpenGL render system on the software rasteriser without a display, installed for the life of the object:
// declare it before the graphics objects that draw through it, so that they go first.
#pragma once

#include "graphics/RenderSystem.h"
#include "platform/GlRenderSystem.h"

#include <cstdlib>
#include <memory>
#include <string>

class CSoftwareRenderSystem
{
public:
	CSoftwareRenderSystem()
	{
		setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
		std::unique_ptr<CGlRenderSystem> system = CGlRenderSystem::CreateSurfaceless(m_Error);
		if (!system)
		{
			if (m_Error.empty())
				m_Error = "no OpenGL device";
			return;
		}
		SetRenderSystem(system.release());
		m_Installed = true;
	}

	~CSoftwareRenderSystem()
	{
		if (m_Installed)
			DestroyRenderSystem();
	}

	CSoftwareRenderSystem(const CSoftwareRenderSystem&) = delete;
	CSoftwareRenderSystem& operator=(const CSoftwareRenderSystem&) = delete;

	bool IsInstalled() const { return m_Installed; }
	const std::string& GetError() const { return m_Error; }

private:
	std::string m_Error;
	bool m_Installed = false;
};
