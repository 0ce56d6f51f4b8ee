// The look of interface buttons and sprites by their state: up, over (brighter), down (darker, pressed in)
// and disable (grey). vXOffset moves along the texture to the frame of the sprite to draw.

parameters
{
	mat4 WorldViewProjectionMatrix;
	float vXOffset = 0.0;
	vec4 Color = vec4(1.0, 1.0, 1.0, 1.0);
	sampler2D tex0 { AddressU = Clamp; AddressV = Clamp; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
}

varyings
{
	vec2 uv;
}

vertex
{
	vec4 Sprite()
	{
		uv = vec2(vantor_TexCoord0.x + vXOffset, vantor_TexCoord0.y);
		return WorldViewProjectionMatrix * vantor_Position;
	}
}

fragment
{
	vec4 Picture()
	{
		return texture(tex0, uv) * Color;
	}

	vec4 Up()
	{
		return Picture();
	}

	vec4 Over()
	{
		vec4 colour = Picture();
		return vec4(min(colour.rgb * 1.35 + vec3(0.08), vec3(1.0)), colour.a);
	}

	vec4 Down()
	{
		vec4 colour = Picture();
		return vec4(colour.rgb * 0.6, colour.a);
	}

	vec4 Disable()
	{
		vec4 colour = Picture();
		float grey = dot(colour.rgb, vec3(0.299, 0.587, 0.114)) * 0.7;
		return vec4(grey, grey, grey, colour.a * 0.8);
	}
}

technique up
{
	pass
	{
		vertex = Sprite;
		fragment = Up;
		AlphaBlendEnable = true;
		SrcBlend = SrcAlpha;
		DestBlend = InvSrcAlpha;
		ZEnable = false;
		CullMode = None;
	}
}

technique over
{
	pass
	{
		vertex = Sprite;
		fragment = Over;
		AlphaBlendEnable = true;
		SrcBlend = SrcAlpha;
		DestBlend = InvSrcAlpha;
		ZEnable = false;
		CullMode = None;
	}
}

technique down
{
	pass
	{
		vertex = Sprite;
		fragment = Down;
		AlphaBlendEnable = true;
		SrcBlend = SrcAlpha;
		DestBlend = InvSrcAlpha;
		ZEnable = false;
		CullMode = None;
	}
}

technique disable
{
	pass
	{
		vertex = Sprite;
		fragment = Disable;
		AlphaBlendEnable = true;
		SrcBlend = SrcAlpha;
		DestBlend = InvSrcAlpha;
		ZEnable = false;
		CullMode = None;
	}
}
