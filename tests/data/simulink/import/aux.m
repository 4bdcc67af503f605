% Not the function of the model: its second token is y
function y = ctrl(u)
assignin('base', 'wrong', 1)
