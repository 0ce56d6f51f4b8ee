// A country's flag seen through a shield-shaped mask. The first texture coordinates span the flag's unit square,
// mapped by FlagCoords (columns, rows, u, v of the cell's top-left corner) into its cell of the flag atlas; the second
// span the used part of the mask, whose alpha cuts the flag out. The techniques give the looks of a button's states.

parameters
{
	mat4 WorldViewProjectionMatrix;
	vec4 FlagCoords = vec4(1.0, 1.0, 0.0, 0.0);
	sampler2D tex0 { AddressU = Clamp; AddressV = Clamp; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
	sampler2D tex1 { AddressU = Clamp; AddressV = Clamp; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
}

varyings
{
	vec2 flagUv;
	vec2 maskUv;
}

vertex
{
	vec4 Shield()
	{
		flagUv = FlagCoords.zw + vantor_TexCoord0.xy / FlagCoords.xy;
		maskUv = vantor_TexCoord1.xy;
		return WorldViewProjectionMatrix * vantor_Position;
	}
}

fragment
{
	vec4 Flag()
	{
		return vec4(texture(tex0, flagUv).rgb, texture(tex1, maskUv).a);
	}

	vec4 Up()
	{
		return Flag();
	}

	vec4 Over()
	{
		vec4 colour = Flag();
		return vec4(min(colour.rgb * 1.25 + vec3(0.06), vec3(1.0)), colour.a);
	}

	vec4 Down()
	{
		vec4 colour = Flag();
		return vec4(colour.rgb * 0.6, colour.a);
	}

	vec4 Disable()
	{
		vec4 colour = Flag();
		float grey = dot(colour.rgb, vec3(0.299, 0.587, 0.114)) * 0.7;
		return vec4(grey, grey, grey, colour.a);
	}
}

technique up
{
	pass
	{
		vertex = Shield;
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
		vertex = Shield;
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
		vertex = Shield;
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
		vertex = Shield;
		fragment = Disable;
		AlphaBlendEnable = true;
		SrcBlend = SrcAlpha;
		DestBlend = InvSrcAlpha;
		ZEnable = false;
		CullMode = None;
	}
}
