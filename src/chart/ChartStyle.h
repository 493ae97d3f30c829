#pragma once
// The chart's looks that its picture shows: colours, grid, line width, caption and shadow,
// as the chart's published properties set them and the renderer reads them.

#include "chart/ChartTypes.h"
#include "platform/Colors.h"
#include "platform/GraphicsTypes.h"

#include <QString>

struct TChartStyle {
    TColor ChartFrameColor = clBlack;
    TColor ChartColor = clWhite;
    TColor WindColor = clBtnFace;
    TColor GridColor = clBlack;
    GridStyleType GridStyle = gsNone;
    double GridDx = 0.0;
    double GridDy = 0.0;
    int LineWidth = 1;
    QString Caption;
    int CaptionPosX = 0;
    int CaptionPosY = -15;
    TAlignment CaptionAlignment = taRightJustify;
    TCaptionAnchorHoriz CaptionAnchorHoriz = cahChartRight;
    TCaptionAnchorVert CaptionAnchorVert = cavChartTop;
    TShadowStyle ShadowStyle = ssFlying;
    TColor ShadowColor = clGrayText;
    TColor ShadowBakColor = clBtnFace;

    bool operator==(const TChartStyle&) const = default;
};
