# The webcam through Qt Multimedia.
list(APPEND extra_libs Qt6::Multimedia)
