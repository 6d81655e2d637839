# The statistics windows draw their charts with Qt Charts.
set(extra_gui_libs Qt6::Charts)
